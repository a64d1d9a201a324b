// The framework's error kinds. Each message names the file, resource, element or key at fault and
// what is wrong with it, so a logged error is enough to find the bad input.
#pragma once
#include <stdexcept>

#include "game/framework/game_namespace.h"

namespace gallop {

// A document that cannot be read, parsed or saved, a path expression that selects nothing, or an
// attribute or table entry that is not what it must be.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that does not convert to the number, truth value or enumeration member asked for.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The manager registry: no registry, a manager that is not registered, a duplicate manager type.
class ManagerRegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object pool: a pool index out of range, a template without an ObjectBase, a wrong object type.
class ObjectPoolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kit utilities: a missing argument, UI root, camera or folder, or arguments that divide by zero.
class KitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gallop
