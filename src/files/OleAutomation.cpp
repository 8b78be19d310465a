#include "files/OleAutomation.h"

#include "platform/Errors.h"

#include <map>

namespace {

std::map<std::string, TOleFactory>& Factories()
{
    static std::map<std::string, TOleFactory> factories;
    return factories;
}

} // namespace

void TOleObject::Unknown(const std::string& member) const
{
    throw EOleError("Method '" + member + "' not supported by automation object");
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

TOlePtr TOleObject::Object(const std::string& member, const TOleArgs& args)
{
    TOleVariant value = Get(member, args);
    if (auto* object = std::get_if<TOlePtr>(&value); object && *object)
        return *object;
    throw EOleError("'" + member + "' is not an object");
}

std::string TOleObject::Text(const std::string& member)
{
    return ArgText(Get(member, {}));
}

TOlePtr CreateOleObject(const std::string& progId)
{
    const auto found = Factories().find(progId);
    if (found == Factories().end())
        throw EOleError("Invalid class string");
    TOlePtr object = found->second();
    if (!object)
        throw EOleError("The automation object " + progId + " could not be created");
    return object;
}

void RegisterOleObject(const std::string& progId, TOleFactory factory)
{
    if (factory)
        Factories()[progId] = std::move(factory);
    else
        Factories().erase(progId);
}

long long ArgInt(const TOleArgs& args, std::size_t i)
{
    if (i >= args.size())
        throw EOleError("Parameter not optional");
    if (const auto* v = std::get_if<long long>(&args[i]))
        return *v;
    if (const auto* d = std::get_if<double>(&args[i]))
        return static_cast<long long>(*d);
    throw EOleError("Type mismatch");
}

double ArgNumber(const TOleVariant& value)
{
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* v = std::get_if<long long>(&value))
        return static_cast<double>(*v);
    throw EOleError("Type mismatch");
}

std::string ArgText(const TOleVariant& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    throw EOleError("Type mismatch");
}

bool ArgBool(const TOleVariant& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    if (const auto* v = std::get_if<long long>(&value))
        return *v != 0;
    throw EOleError("Type mismatch");
}
