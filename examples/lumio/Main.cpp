/*
 * Runs the Lumio sample on a sandboxed Java platform. `Start` builds the demo screen and the
 * payment page, and `PlayTour` walks through refusal, login, payment and logout, checking both the
 * screen and the platform's own records. The order of the steps matters, since each relies on the
 * state that the earlier ones left.
 */
#include "examples/common/Example.h"
#include "examples/lumio/DemoScript.h"
#include "examples/lumio/PaymentPage.h"
#include "sandbox/java/JavaSandbox.h"

#include <host/ui/Template.h>

namespace {

namespace Ui = Host::Ui;
using Examples::SandboxPlatform;
using Lumio::Sdk::Engine::DemoScript;

void Start(Host::Engine& engine) {
    Ui::Template::Load("Demo/Screen", {Ui::ComponentKind::Of<DemoScript>("DemoScript")}).Instantiate();
    // Installed up front, because the page itself watches for a payment to open.
    Examples::PaymentPage::Install(engine);
}

void PlayTour(Examples::Tour& tour) {
    // The wait accepts a text that is already there, so an answer must differ from the one on
    // screen before the press to prove anything.
    const auto pressAndSee = [&](const std::string& button, const std::string& answer) {
        tour.Press("DemoScript", button);
        tour.WaitForText("DemoScript", "viewText", answer);
    };
    tour.Step("DemoScript", "The sample, before any call");

    // Has to come before any login. Being refused, it reports no events.
    pressAndSee("validateButton", "UserSn or UserId is empty");
    tour.Step("DemoScript-refused", "Validating fails while nobody is logged in");

    pressAndSee("registerButton", "Token:\n");
    tour.Step("DemoScript-login", "Logged in; the token is never shown");

    pressAndSee("validateButton", "UserSn:\n100042\nUserId:\nsample-player");
    tour.Step("DemoScript-validate", "The platform says whose the token is");

    // The answer to this press is the page, not the sample's text, so `pressAndSee` would not fit.
    tour.Press("DemoScript", "paymentButton");
    tour.WaitForText("PaymentPage", "_total", "0.10 USD");
    tour.Step("PaymentPage", "The payment page covers the game, which is paused");

    tour.Press("PaymentPage", "_payButton");
    tour.WaitForText("DemoScript", "viewText", "Payment id:\nPAY-1001");
    // The text shows what the game was told; this asks the platform whether it holds the payment
    // as paid.
    tour.WaitFor("the payment", [] { return SandboxPlatform().Call<bool>("isPaid", "PAY-1001"); });
    tour.Step("DemoScript-paid", "Back in the game, the purchase is answered");

    pressAndSee("loginButton", "Token:\n");
    pressAndSee("validateButton", "UserSn:\n");
    // The first good validation sent registration and login, the second one login. The comparison
    // is exact, so an extra event fails the tour.
    tour.WaitFor("one registration event and two login events",
                 [] { return SandboxPlatform().Call<std::string>("events") == "registration, login, login"; });
    pressAndSee("logoutButton", "logout");
    tour.Step("DemoScript-logout", "Logged out");
}

} // namespace

int main(int argc, char** argv) {
    const Examples::Example example{.Title = "Lumio sample",
                                    .AssetFolder = EXAMPLE_ASSET_DIR,
                                    .Background = {0x17, 0x15, 0x2E},
                                    .OpenPorts =
                                        [](Host::Ports ports) {
                                            // Runs when `Main` opens the ports, so "--help" or a
                                            // wrong command line launches no Java.
                                            ports.Java = Sandbox::LaunchJava();
                                            return ports;
                                        },
                                    .Start = Start,
                                    .PlayTour = PlayTour};
    return Examples::Main(example, argc, argv);
}
