#pragma once
// Makes the program speak a language: its own catalogue, built from translations/*.ts into the
// program, answers every Tr() and tr(); the toolkit's own (its file and print dialogs, the buttons
// of its message boxes) is loaded from the system's Qt translations when they are installed.
#include "platform/Translate.h"

// The program's texts; before or without an application object.
void SpeakLanguage(TLanguage language);
// The toolkit's texts; once the application object exists.
void SpeakToolkitLanguage(TLanguage language);
