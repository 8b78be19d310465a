#pragma once
// The program's texts in the reader's language. The layers under the windows have no toolkit: where
// they make a text someone reads, they write Tr("Context", "English text"), and the program installs
// the catalogue that looks it up at start; without one the English stands. What varies goes in as
// %1, %2… through Arg, so that a translation can put it where its grammar wants it.
// File contents (headings, the exports' texts) and machine-read outputs are never translated.
#include <functional>
#include <initializer_list>
#include <string>

// Marks a text for translation where it cannot be translated yet (a table built before the
// catalogue is there); Tr(context, that text) translates it later.
#define TR_NOOP(context, text) text

std::string Tr(const char* context, const char* text);
std::string Tr(const char* context, const std::string& text);

using TCatalogue = std::function<std::string(const char* context, const char* text)>;
void SetCatalogue(TCatalogue lookUp);

// pattern with %1 … %9 replaced by values[0] … values[8]; other % signs stay.
std::string Arg(const std::string& pattern, std::initializer_list<std::string> values);

enum class TLanguage { English, French };

// The language to speak: "fr" or "en" chosen in the program's settings wins; otherwise the system's
// locale, the first of LC_ALL, LC_MESSAGES and LANG that is set: French for a French one
// (fr_FR.UTF-8, fr_CA…), English for anything else (C, POSIX, de_DE…).
TLanguage ChosenLanguage(const std::string& setting);
