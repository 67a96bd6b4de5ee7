#pragma once

#include <string>

namespace Korin::Games::Sdk::Util {

class ShowNativeToast {
public:
    /// Android knows two lengths only: a `duration` of more than 2.5 seconds gives the long one.
    static void Show(const std::string& message, double duration);
};

} // namespace Korin::Games::Sdk::Util
