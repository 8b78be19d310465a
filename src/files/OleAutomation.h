#pragma once
// A small late-bound object model: objects are addressed by member names, as automation servers
// are. Programs register a factory under a name ("Excel.Application"); tests may replace it.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class TOleObject;
using TOlePtr = std::shared_ptr<TOleObject>;
using TOleVariant = std::variant<std::monostate, bool, long long, double, std::string, TOlePtr>;
using TOleArgs = std::vector<TOleVariant>;

class TOleObject {
public:
    virtual ~TOleObject() = default;
    // Each raises EOleError for a member the object does not have.
    virtual TOleVariant Get(const std::string& member, const TOleArgs& args);
    virtual void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value);
    virtual TOleVariant Call(const std::string& member, const TOleArgs& args);

    // Conveniences for the callers' side.
    TOlePtr Object(const std::string& member, const TOleArgs& args = {});
    std::string Text(const std::string& member);

protected:
    [[noreturn]] void Unknown(const std::string& member) const;
};

using TOleFactory = std::function<TOlePtr()>;

// Creates the object registered under progId; raises EOleError when there is none or it fails.
TOlePtr CreateOleObject(const std::string& progId);
// Registers (or, with an empty factory, removes) the factory of progId.
void RegisterOleObject(const std::string& progId, TOleFactory factory);

// Argument helpers.
long long ArgInt(const TOleArgs& args, std::size_t i);
double ArgNumber(const TOleVariant& value);
std::string ArgText(const TOleVariant& value);
bool ArgBool(const TOleVariant& value);
