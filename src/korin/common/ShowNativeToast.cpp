/*
 * Shows an Android toast through the Java bridge, on the UI thread.
 */
#include <host/java/Java.h>
#include <korin/common/ShowNativeToast.h>

namespace Korin::Games::Sdk::Util {

void ShowNativeToast::Show(const std::string& message, double duration) {
    namespace Java = Host::Java;
    const Java::Class toast("android.widget.Toast");
    // Captures copies, because the task may run after Show has returned and its arguments are
    // gone.
    Java::RunOnUiThread([toast, activity = Java::CurrentActivity(), message, duration] {
        const auto length = toast.GetStatic<std::int32_t>(duration > 2.5 ? "LENGTH_LONG" : "LENGTH_SHORT");
        toast.CallStatic<Java::Object>("makeText", activity, message, length).Call("show");
    });
}

} // namespace Korin::Games::Sdk::Util
