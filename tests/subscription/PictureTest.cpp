// The five subscription dialogs drawn as a player sees them, on three screens, with the longest texts they must hold.

#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopGame.h"
#include "tests/support/PictureFolder.h"

#include <backends/sdl/SdlPicture.h>
#include <host/core/Format.h>
#include <host/ui/Rectangle.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace Testing {
namespace {

using Sandbox::Fault;

constexpr Host::ScreenSize Screens[] = {{1080, 1920}, {1000, 2400}, {2400, 1200}};
constexpr Host::Ui::Color Game{120, 160, 140};

/// A title of 200 characters, which the dialogs cut to what fits.
std::string LongTitle() {
    std::string title;
    for (int i = 0; i < 20; ++i) {
        title += "冒険者のための特別な定期";
    }
    return title.substr(0, 200 * 3 - 6) + "パス";
}

/// Made before the game, which draws with it.
struct WithPainter {
    std::shared_ptr<Backends::SdlGraphics> Painter = std::make_shared<Backends::SdlGraphics>();
};

struct SubscriptionPictures : testing::Test, WithPainter, ShopGame {
    SubscriptionPictures() : ShopGame({.Graphics = Painter}) {
        Service.Catalogue.PlanById("pass_intro").Title = LongTitle();
        // More than the balance of ten digits.
        auto& dear = Service.Catalogue.PlanById("pass_plain");
        dear.Title = LongTitle();
        dear.Regular.Price = 9'999'999'999;
        Service.Player.Balance = 9'876'543'210;
        Open();
    }

    /// Saves the screen as it is now at each of the sizes, as `Folder/<name>-<width>x<height>.png`.
    void Snap(const std::string& name) {
        for (const auto size : Screens) {
            Engine().SetScreenSize(size);
            RunFrames(2);
            Backends::SdlPicture picture(Painter, size);
            picture.Draw(Engine().Frame(), Game);
            picture.SavePng(Folder / Host::Format("{0}-{1}x{2}.png", name, size.Width, size.Height));
            if (UiDriver::IsShown(Dialogs::OrderConfirm)) {
                // The label of the period stays on one line, which is less high than the total's, and clear of it.
                const auto label = BoxOf("_nextTime");
                const auto price = BoxOf("_productPoint");
                EXPECT_LE(label.Right(), price.X) << name << " at " << size.Width << "x" << size.Height;
                EXPECT_LT(label.Height, price.Height) << name << " at " << size.Width << "x" << size.Height;
            }
            for (const auto& control : Player.Pressable()) {
                const auto box = control->Object().Get<Host::Ui::Rectangle>()->ScreenBox();
                EXPECT_GE(box.X, 0) << name << " at " << size.Width << "x" << size.Height;
                EXPECT_LE(box.Right(), static_cast<float>(size.Width) + 0.5F) << name;
            }
        }
        Engine().SetScreenSize(Screens[0]);
        RunFrames(2);
    }

    static Host::Ui::Box BoxOf(std::string_view field) {
        return UiDriver::Find(Dialogs::OrderConfirm, field).Get<Host::Ui::Rectangle>()->ScreenBox();
    }

    /// Beside the test program, in the build folder.
    const std::filesystem::path Folder = PictureFolder("subscription-pictures");
};

TEST_F(SubscriptionPictures, EveryDialogAndStateAtEachSize) {
    System->Browser = [](const std::string&) {};
    Begin("pass_intro");
    Await(Dialogs::SelectMethod);
    Snap("ShowSelectOrderMethodDialog");
    Press(Dialogs::SelectMethod, "_pointButton");
    Await(Dialogs::OrderConfirm);
    Snap("ShowOrderConfirmDialog-Confirm");
    Press(Dialogs::OrderConfirm, "_cancelButton");
    Outcomes();

    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_pointButton");
    Await(Dialogs::OrderConfirm);
    Snap("ShowOrderConfirmDialog-LessPoint");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Await(Dialogs::Continue);
    Snap("ShowContinueDialog");
    Press(Dialogs::Continue, "_cancelButton");
    Outcomes();

    Begin("pass_intro");
    Press(Dialogs::SelectMethod, "_cardButton");
    Press(Dialogs::Continue, "_continueButton");
    Await(Dialogs::OrderConfirm);
    Snap("ShowOrderConfirmDialog-CreditFail");
    Press(Dialogs::OrderConfirm, "_cancelButton");
    Outcomes();

    Service.Player.HasCard = true;
    Service.Faults.Add("POST", "/v2/receipts", Fault::V2Error(422, "E-041-422-010"));
    Begin("pass_intro");
    Press(Dialogs::SelectMethod, "_cardButton");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Await(Dialogs::CreditError);
    Snap("ShowCreditErrorDialog");
    Press(Dialogs::CreditError, "_cancelButton");
    Outcomes();

    Begin("pass_intro");
    Press(Dialogs::SelectMethod, "_cardButton");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Await(Dialogs::OrderComplete);
    Snap("ShowOrderCompleteDialog");
    Press(Dialogs::OrderComplete, "_returnButton");
    EXPECT_THAT(Outcomes(), testing::ElementsAre("paid pass_intro"));
}

} // namespace
} // namespace Testing
