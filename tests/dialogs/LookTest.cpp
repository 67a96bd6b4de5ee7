/*
 * Opens a dialog in one state after another and passes each state to Look, which runs frames,
 * draws the engine's frame into a PNG and returns the faults it found; a case expects none. The
 * faults are worked out from the boxes of labels, controls and cards in the live scene, not from
 * the picture. The pixels of the last picture are kept for checks of single points through At.
 * Dialogs are shown and hidden through static calls, so a case hides one before it shows another,
 * or the texts of both would be compared with each other. The whole suite runs once for each
 * screen size listed at the end.
 */
#include "tests/dialogs/DialogFixture.h"
#include "tests/driver/DialogNames.h"
#include "tests/support/PictureFolder.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlPicture.h>
#include <host/core/Format.h>
#include <host/ui/ScrollView.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/coupon/ShowCouponListDialog.h>
#include <korin/iap/dialogs/purchase/PurchaseNotices.h>
#include <korin/iap/dialogs/purchase/ShowOrderDialog.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

#include <filesystem>

// Draws every dialog of an item's purchase at the three screen sizes of the design, with the longest texts that a
// player may meet, and leaves the pictures in the build folder to be looked at. Each picture is also searched for
// texts that stick out of their place, run into each other or leave the card.
namespace {

namespace Dialogs = Testing::Dialogs;
namespace Kit = Host::Ui;
namespace Ui = Korin::Games::Sdk::Tessera::Ui;
namespace Model = Korin::Games::Sdk::Tessera::Api::Version1::Coupon::Model;
using Korin::Games::Sdk::DozurOvozaSdkUtil;
using Korin::Games::Sdk::Engine::Purchasing::DozurOvozaIapUtil;
using Korin::Games::Sdk::Tessera::Api::Version1::Orders::Model::OrdersModel;
using Ui::Subscription::ShowLoading;
using Ui::Subscription::ShowMaintenanceDialog;
using Ui::Subscription::ShowRetryDialog;
using Ui::Subscription::ShowTypicalErrorDialog;

// Painted behind the dialogs in place of a game. A pixel that still has this colour is one that
// nothing has covered.
constexpr Kit::Color Game{70, 110, 90};
// Tolerance for rounding in the layout, applied both to screen pixels and to canvas units.
constexpr float Slack = 0.5F;
/// In canvas units.
constexpr float MinimumTarget = 130;
/// The gap between the things of a row, in canvas units.
constexpr float Gap = 40;

/// 200 characters.
const std::string LongTitle = [] {
    // Ten characters, added twenty times. There is no space in them at which a line could break.
    std::string title;
    for (int index = 0; index < 20; ++index) {
        title += "超豪華ジェム詰め合わ";
    }
    return title;
}();

// The raw strings join into a single JSON object, which the order dialog and the continue dialog
// both take as their payload.
const std::string Payload =
    R"({"dozurOvozaTerms":{"periodTimeDescription":"有効期限なし・購入から180日間有効",)"
    R"("termOfPayment":"https://game.test/payment","termOfDelivery":"https://game.test/delivery",)"
    R"("returnPolicy":"https://game.test/returns"}})";

// The number runs through the date, the amounts, the id and the title, so coupons can be told
// apart in a picture. Coupon(7) has the id "c7", takes off 700 and leaves 9,999,000 - 700 =
// 9,998,300. The third label has no colours, which covers a label that leaves them out.
Model::CouponModel Coupon(int number, bool isAvailable = true) {
    return {.AcquiredAt = Host::Format("2024/01/{0} 10:00", number),
            .Discount =
                Model::DiscountProduct{.DiscountAmount = 100 * number, .DiscountedAmount = 9'999'000 - 100 * number},
            .DiscountAmount = 100 * number,
            .Explanation = "対象の商品すべてにご利用いただけます。ご購入前に必ず利用条件をご確認ください。",
            .Id = Host::Format("c{0}", number),
            .IsAvailable = isAvailable,
            .MaxDiscountAmount = 12'000,
            .MinPayment = 3000,
            .RemainedCount = 1'200,
            .Title = Host::Format("{0}周年記念 スペシャルサンクスクーポン 全商品でご利用いただける特別な割引", number),
            .Labels =
                std::vector<std::optional<Model::CouponTagLabel>>{
                    {{.Description = "期間限定", .FontColor = "DE4A4A", .BorderColor = "DE4A4A"}},
                    {{.Description = "先着順", .FontColor = "1565D8", .BorderColor = "1565D8"}},
                    {{.Description = "初回購入者限定"}}},
            .UseCondition = "1回のご購入につき1枚まで",
            .UseEndAt = "2035/12/31 23:59",
            .UseLimitPerUser = 2};
}

/// The first ten characters, to name a text by.
std::string Beginning(std::string_view text) {
    // A byte offset that moves on by a whole character at a time, so the cut never splits one. Ten
    // Japanese characters of three bytes each end at 30. A text of ten characters or fewer comes
    // back whole, and Faults relies on that to tell a short caption from a longer text.
    std::size_t end = 0;
    for (int count = 0; count < 10 && end < text.size(); ++count) {
        Host::NextCodePoint(text, end);
    }
    return std::string(text.substr(0, end));
}

class LookTest : public Testing::DialogFixture {
protected:
    /// Draws the screen as "<name>-<width>x<height>.png", and gives what is wrong in it.
    std::vector<std::string> Look(const std::string& name) {
        // The frames come first, so that the picture and the boxes that Faults measures show the
        // dialog as it now is, after any press or change of page.
        RunFrames(3);
        const auto screen = Host::Application::Screen();
        // The fixture made the graphics port an SdlGraphics, which is what the cast needs; with
        // another kind of port it would give null.
        Backends::SdlPicture picture(std::dynamic_pointer_cast<Backends::SdlGraphics>(Host::Engine::Ports().Graphics),
                                     screen);
        picture.Draw(Engine().Frame(), Game);
        // The screen size is part of the file name, so the runs at other sizes do not overwrite
        // this picture.
        picture.SavePng(Folder / Host::Format("{0}-{1}x{2}.png", name, screen.Width, screen.Height));
        // Replaces the last picture's pixels, so At has to be called before the next Look.
        Pixels = picture.Pixels();
        return Faults();
    }

    /// Texts that are taller or wider than their place, outside the card or the screen, or over one another, and
    /// controls that a finger would miss.
    static std::vector<std::string> Faults() {
        // Works on everything that is running in the scene, whichever dialog it belongs to. The
        // list of shown texts is shared by all roots, so a text of one root is also checked
        // against those of another.
        const auto screen = Host::Application::Screen();
        const Kit::Box whole{0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
        std::vector<std::pair<std::string, Kit::Box>> shown;
        std::vector<std::string> faults;
        // On a screen 1080 wide, a right edge at 1080.4 passes and one at 1080.6 is off.
        const auto isOff = [&](const Kit::Box& box) {
            return box.X < -Slack || box.Y < -Slack || box.Right() > whole.Right() + Slack ||
                   box.Bottom() > whole.Bottom() + Slack;
        };
        for (const auto& root : Host::Scene::Roots()) {
            for (const auto& card : Kit::FindAll<Kit::Rectangle>(*root)) {
                if (card->IsRunning() && card->Object().Name() == "Card" && isOff(card->ScreenBox())) {
                    faults.emplace_back("The card leaves the screen");
                }
            }
            for (const auto& control : Kit::FindAll<Kit::Control>(*root)) {
                // Measured in canvas units, so the limit is the same at each screen size: a height
                // of 129.5 passes and 129.4 is reported.
                if (control->IsRunning() && control->Rect().Height() < MinimumTarget - Slack) {
                    faults.push_back(control->Object().Name() + " is too small to touch");
                }
            }
            for (const auto& label : Kit::FindAll<Kit::Label>(*root)) {
                if (!label->IsRunning() || label->Text().empty()) {
                    continue;
                }
                const auto& rect = label->Rect();
                const auto name = Host::Format("{0} \"{1}\"", label->Object().Name(), Beginning(label->Text()));
                if (label->PreferredHeight() > rect.Height() + Slack) {
                    faults.push_back(name + " is taller than its place");
                }
                // A label whose least width is zero may be narrowed by the layout and so break
                // into lines. One that asks for a width of its own stays on one line and has to
                // fit in it.
                const bool wraps = rect.Hint(Kit::Axis::Horizontal).Minimum <= 0;
                if (!wraps && label->PreferredWidth() > rect.Width() + Slack) {
                    faults.push_back(name + " is wider than its place");
                }
                // A caption of a few words, such as the label of an amount, reads badly when broken.
                if (wraps && Beginning(label->Text()) == label->Text() &&
                    label->PreferredWidth() > rect.Width() + Slack) {
                    faults.push_back(name + " breaks into lines");
                }
                // From here on the part in sight counts. The checks above use the full rectangle,
                // so they also cover a text that is scrolled away.
                const auto box = Visible(rect);
                if (box.IsEmpty()) {
                    continue;
                }
                if (isOff(box)) {
                    faults.push_back(name + " leaves the screen");
                }
                // Only the sides are compared, and a text that stands in no card is passed over.
                if (const auto card = CardOf(rect);
                    card && (box.X < card->X - Slack || box.Right() > card->Right() + Slack)) {
                    faults.push_back(name + " leaves the card");
                }
                for (const auto& [other, otherBox] : shown) {
                    // Boxes that touch, or share a strip of up to two pixels, do not count as
                    // lying over one another.
                    if (const auto overlap = box.Intersection(otherBox); overlap.Width > 2 && overlap.Height > 2) {
                        faults.push_back(name + " lies over " + other);
                    }
                }
                // Added after the comparison, so a label is not compared with itself and a pair is
                // reported once, under the name of the later label.
                shown.emplace_back(name, box);
            }
        }
        return faults;
    }

    // Climbs from the parent upwards and stops at the nearest object named "Card". A renamed card
    // would not be found, and the checks against its edges would fall away without a failure.
    static std::optional<Kit::Box> CardOf(const Kit::Rectangle& rect) {
        for (const auto* parent = rect.Parent(); parent; parent = parent->Parent()) {
            if (parent->Object().Name() == "Card") {
                return parent->ScreenBox();
            }
        }
        return std::nullopt;
    }

    /// What is not scrolled out of sight.
    static Kit::Box Visible(const Kit::Rectangle& rect) {
        // Cut by each scroll view above the label, so nested views all count. A label from 900 to
        // 960 in a view that ends at 930 keeps 900 to 930, and one that lies wholly outside ends
        // up empty.
        auto box = rect.ScreenBox();
        for (const auto* parent = rect.Parent(); parent; parent = parent->Parent()) {
            if (parent->Object().Get<Kit::ScrollView>()) {
                box = box.Intersection(parent->ScreenBox());
            }
        }
        return box;
    }

    // Opens the order dialog with its coupon already in the shared list and selected. That happens
    // with or without withCoupon, which decides just the dialog's own flag. Whether the order can
    // be paid for is likewise passed in as a flag; nothing here works it out from the points.
    void ShowOrder(bool withCoupon, bool withRank, bool isAffordable) {
        auto& coupons = Ui::CouponListSingleton::Instance();
        // Sums of ten digits, as wide as a coupon's can be.
        auto coupon = Coupon(7);
        // The affordable price less the coupon's own discount: 1,999,999,999 - 700. Changing the
        // coupon's number or that price means changing this sum too.
        coupon.Discount->DiscountedAmount = 1'999'999'299;
        coupons.CreateCouponListData(std::vector<std::optional<Model::CouponModel>>{coupon});
        // Finds the coupon by the id that Coupon(7) gave it, which the dialog is also told below.
        coupons.Select(coupons.FindCouponListData(std::string("c7")));
        Ui::ShowOrderDialog::Show({
            .ProductTitle = LongTitle,
            .ProductPoint = isAffordable ? 1'999'999'999 : 9'999'999'999,
            .AvailablePoint = 1'234'567'890,
            .DeveloperPayload = Payload,
            .IsAvailablePurchase = isAffordable,
            .CouponCounts = 12,
            .CouponId = "c7",
            .IsSelectCoupon = withCoupon,
            .GrantUserRankPointModel =
                withRank ? std::optional(OrdersModel{
                               .LaurelRank = {{.CurrentRankName = "プラチナ・ダイヤモンド", .GrantPoint = 99'999}}})
                         : std::nullopt,
        });
    }

    // Numbers the coupons from 1 and makes every third one unusable. Of 14 coupons, 3, 6, 9 and 12
    // cannot be used and ten can.
    void ShowCoupons(int count) {
        Model::GetAvailableCouponsModel answer{.Total = count};
        // The list is optional, so it has to exist before anything is added. With a count of 0 it
        // is present but empty.
        answer.Coupons.emplace();
        for (int number = 1; number <= count; ++number) {
            answer.Coupons->push_back(Coupon(number, number % 3 != 0));
        }
        Ui::ShowCouponListDialog::Show({.AvailableCoupons = answer});
    }

    /// The colour at a point of the last picture.
    Kit::Color At(int x, int y) const {
        // Takes the first three bytes of the pixel as red, green and blue and leaves out any
        // alpha. The point must lie inside the picture, so the last column is the width less 1.
        const auto* pixel = Backends::PixelAt(Pixels, x, y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    Kit::Bitmap Pixels;
    /// Beside the test program, in the build folder.
    const std::filesystem::path Folder = Testing::PictureFolder("dialog-pictures");
};

class LookAtEachScreen : public LookTest, public testing::WithParamInterface<Host::ScreenSize> {
protected:
    // The fixture's constructor has already set 1080 by 1920. This one runs after it and before
    // the test's body, so no dialog is laid out at the wrong size.
    LookAtEachScreen() { Engine().SetScreenSize(GetParam()); }
};

TEST_P(LookAtEachScreen, TheCommonDialogs) {
    ShowLoading::Show();
    EXPECT_THAT(Look("ShowLoading"), testing::IsEmpty());
    ShowLoading::Hide();

    ShowMaintenanceDialog::Show({}, {});
    EXPECT_THAT(Look("ShowMaintenanceDialog"), testing::IsEmpty());
    ShowMaintenanceDialog::Hide();

    ShowRetryDialog::Show({}, {});
    EXPECT_THAT(Look("ShowRetryDialog"), testing::IsEmpty());
    ShowRetryDialog::Hide();

    ShowTypicalErrorDialog::Show("ただいま購入手続きを完了できません。時間をおいて、もう一度お試しください。", false,
                                 "807", {});
    EXPECT_THAT(Look("ShowTypicalErrorDialog"), testing::IsEmpty());
    ShowTypicalErrorDialog::Hide();

    // The same dialog with the flag turned on and no error code, saved under a name of its own so
    // that both pictures remain.
    ShowTypicalErrorDialog::Show("見えない", true, std::nullopt, {});
    EXPECT_THAT(Look("ShowTypicalErrorDialog-commercial"), testing::IsEmpty());
    ShowTypicalErrorDialog::Hide();

    // Black that lets the game show through but still darkens it. With an alpha of 0 the corners
    // would keep the game's colour and the check below would fail.
    DozurOvozaIapUtil::SetTouchBlockColor({0, 0, 0, 0.3F});
    Ui::TouchBlock::Show();
    EXPECT_THAT(Look("KorinTouchBlock"), testing::IsEmpty());
    const auto screen = Host::Application::Screen();
    // Two opposite corners are enough for an upright rectangle: if it covers both, it covers all
    // that lies between them. At 1080 by 1920 they are (0, 0) and (1079, 1919).
    for (const auto& [x, y] : {std::pair{0, 0}, {screen.Width - 1, screen.Height - 1}}) {
        EXPECT_NE(At(x, y), Game) << "The block covers the whole screen";
    }
    Ui::TouchBlock::Hide();
}

TEST_P(LookAtEachScreen, TheOrderDialog) {
    // The flags are the coupon, the rank and whether the order is affordable, in the order that
    // ShowOrder takes them. The last case turns all three off, which also brings in the higher
    // price of 9,999,999,999.
    const std::tuple<const char*, bool, bool, bool> cases[] = {{"ShowOrderDialog", false, true, true},
                                                               {"ShowOrderDialog-coupon", true, true, true},
                                                               {"ShowOrderDialog-short", false, false, false}};
    for (const auto& [name, withCoupon, withRank, isAffordable] : cases) {
        ShowOrder(withCoupon, withRank, isAffordable);
        EXPECT_THAT(Look(name), testing::IsEmpty()) << name;
        if (withRank) {
            // The rank caption, however long, keeps as far from the points as a label from its amount.
            const auto& caption = *Player.Find(Dialogs::Order, "_userRankMainText").Get<Kit::Rectangle>();
            const auto& points = *Player.Find(Dialogs::Order, "_userRankPointText").Get<Kit::Rectangle>();
            // Screen pixels for one canvas unit, since the gap is given in canvas units and the
            // boxes in pixels. A caption 300 units wide that is drawn 150 pixels wide gives 0.5,
            // and a distance of 20 pixels then counts as 40 units.
            const float scale = caption.ScreenBox().Width / caption.Bounds().Width;
            EXPECT_GE((points.ScreenBox().X - caption.ScreenBox().Right()) / scale, Gap - Slack) << name;
            const auto well = caption.Parent()->ScreenBox();
            // The space right of the points must equal the space left of the caption, to within a
            // pixel. In a well from 100 to 900 with the caption at 120, the points have to end at
            // about 880.
            EXPECT_NEAR(well.Right() - points.ScreenBox().Right(), caption.ScreenBox().X - well.X, 1)
                << name << ": the points stand at the right";
        }
        Ui::ShowOrderDialog::Hide();
    }
}

TEST_P(LookAtEachScreen, TheCouponList) {
    // The steps below go on from one another in the same open dialog, so their order matters: a
    // coupon's button is pressed on the page that the step before has chosen.
    ShowCoupons(14);
    EXPECT_THAT(Look("ShowCouponListDialog"), testing::IsEmpty());
    Player.Press(Dialogs::CouponList, "_pageButtons[4]");
    EXPECT_THAT(Look("ShowCouponListDialog-page3"), testing::IsEmpty());
    Player.Press(Dialogs::CouponList, "_showCouponData[0]._closeFrameButton");
    EXPECT_THAT(Look("ShowCouponListDialog-detail"), testing::IsEmpty());
    Player.Press(Dialogs::CouponList, "_pageButtons[6]"); // Two coupons that this order cannot use.
    Player.Press(Dialogs::CouponList, "_showCouponData[1]._closeFrameButton");
    EXPECT_THAT(Look("ShowCouponListDialog-unusable"), testing::IsEmpty());
}

TEST_P(LookAtEachScreen, TheLastStepsOfAPurchase) {
    Ui::ShowChargeContinueDialog::Show(LongTitle, nullptr, Payload, {}, {});
    EXPECT_THAT(Look("ShowChargeContinueDialog"), testing::IsEmpty());
    Ui::ShowChargeContinueDialog::Hide();

    // Both settings are made before the dialog begins and get the same value, so the player's age
    // and the logos agree in each picture.
    for (const bool isAdult : {false, true}) {
        DozurOvozaSdkUtil::SetAdult(isAdult);
        Ui::LogoManager::Init(isAdult);
        Ui::ShowCompleteDialog::Begin({});
        EXPECT_THAT(Look(isAdult ? "ShowCompleteDialog-adult" : "ShowCompleteDialog"), testing::IsEmpty());
        Ui::ShowCompleteDialog::Hide();
        RunFrames();
    }
}

// The name generator puts the size in the test's name, as in "TheOrderDialog/1080x1920", so a
// failure tells which screen it was. Names must differ, so a size can be listed only once.
INSTANTIATE_TEST_SUITE_P(, LookAtEachScreen,
                         testing::Values(Host::ScreenSize{1080, 1920}, Host::ScreenSize{1000, 2400},
                                         Host::ScreenSize{2400, 1200}),
                         [](const auto& info) { return Host::Format("{0}x{1}", info.param.Width, info.param.Height); });

} // namespace
