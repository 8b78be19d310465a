/*
 * Gives the late-bound objects their base behaviour and a process-wide registry from program name
 * to factory. CreateOleObject looks a name up and runs its factory; RegisterOleObject adds,
 * replaces or removes one. The base Get, Set and Call reject every member, so subclasses override
 * only what they support and fall back here. The Arg helpers convert variant values and raise
 * EOleError on a wrong type.
 */
#include "files/OleAutomation.h"

#include "platform/Errors.h"
#include "platform/Translate.h"

#include <map>

namespace {

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds the map ready.
std::map<std::string, TOleFactory>& Factories()
{
    static std::map<std::string, TOleFactory> factories;
    return factories;
}

} // namespace

void TOleObject::Unknown(const std::string& member) const
{
    throw EOleError(Arg(Tr("Automation", "Method '%1' not supported by automation object"), {member}));
}

TOleVariant TOleObject::Get(const std::string& member, const TOleArgs&)
{
    Unknown(member);
}

void TOleObject::Set(const std::string& member, const TOleArgs&, const TOleVariant&)
{
    Unknown(member);
}

TOleVariant TOleObject::Call(const std::string& member, const TOleArgs&)
{
    Unknown(member);
}

// Object goes through Get, so any member for which a subclass returns a non-null TOlePtr is
// reachable here. An empty pointer or a non-object value raises EOleError.
TOlePtr TOleObject::Object(const std::string& member, const TOleArgs& args)
{
    TOleVariant value = Get(member, args);
    if (auto* object = std::get_if<TOlePtr>(&value); object && *object)
        return *object;
    throw EOleError(Arg(Tr("Automation", "'%1' is not an object"), {member}));
}

std::string TOleObject::Text(const std::string& member)
{
    return ArgText(Get(member, {}));
}

TOlePtr CreateOleObject(const std::string& progId)
{
    const auto found = Factories().find(progId);
    if (found == Factories().end())
        throw EOleError(Tr("Automation", "Invalid class string"));
    TOlePtr object = found->second();
    if (!object)
        throw EOleError(Arg(Tr("Automation", "The automation object %1 could not be created"), {progId}));
    return object;
}

void RegisterOleObject(const std::string& progId, TOleFactory factory)
{
    if (factory)
        Factories()[progId] = std::move(factory);
    else
        Factories().erase(progId);
}

// Accepts an integer or a double, truncating the double toward zero (2.9 gives 2, -2.9 gives -2).
// A missing index or any other type raises EOleError.
long long ArgInt(const TOleArgs& args, std::size_t i)
{
    if (i >= args.size())
        throw EOleError(Tr("Automation", "Parameter not optional"));
    if (const auto* v = std::get_if<long long>(&args[i]))
        return *v;
    if (const auto* d = std::get_if<double>(&args[i]))
        return static_cast<long long>(*d);
    throw EOleError(Tr("Automation", "Type mismatch"));
}

double ArgNumber(const TOleVariant& value)
{
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* v = std::get_if<long long>(&value))
        return static_cast<double>(*v);
    throw EOleError(Tr("Automation", "Type mismatch"));
}

std::string ArgText(const TOleVariant& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    throw EOleError(Tr("Automation", "Type mismatch"));
}

// Accepts a bool or an integer, where nonzero is true; a double is a type mismatch.
bool ArgBool(const TOleVariant& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    if (const auto* v = std::get_if<long long>(&value))
        return *v != 0;
    throw EOleError(Tr("Automation", "Type mismatch"));
}
