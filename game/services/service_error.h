// The error kind of the device services (sound and the rate prompt): a call made before its manager
// exists, a scene reference or setting that is missing, or an index outside its list. The message
// names the object, the field and what is wrong.
#pragma once
#include <stdexcept>

namespace gg {

class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gg
