/*
 * Holds the installed catalogue in a function-local static, so it exists before any Tr call
 * whatever the start-up order. Tr asks it when one is set and otherwise returns the English it was
 * given. Arg fills %1..%9, and ChosenLanguage picks French or English from the setting or the
 * environment.
 */
#include "platform/Translate.h"

#include <cstdlib>
#include <vector>

namespace {

TCatalogue& Catalogue()
{
    static TCatalogue catalogue;
    return catalogue;
}

} // namespace

void SetCatalogue(TCatalogue lookUp)
{
    Catalogue() = std::move(lookUp);
}

std::string Tr(const char* context, const char* text)
{
    // An empty catalogue tests false and leaves the English.
    if (const TCatalogue& catalogue = Catalogue())
        return catalogue(context, text);
    return text;
}

std::string Tr(const char* context, const std::string& text)
{
    return Tr(context, text.c_str());
}

std::string Arg(const std::string& pattern, std::initializer_list<std::string> values)
{
    const std::vector<std::string> v(values);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // %0, a number past the values given, or a trailing % is copied as it stands: with one
        // value x, "%1 of %2" becomes "x of %2".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < v.size()) {
            out += v[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

TLanguage ChosenLanguage(const std::string& setting)
{
    if (setting == "fr")
        return TLanguage::French;
    if (setting == "en")
        return TLanguage::English;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return std::string(value).starts_with("fr") ? TLanguage::French : TLanguage::English;
    return TLanguage::English;
}
