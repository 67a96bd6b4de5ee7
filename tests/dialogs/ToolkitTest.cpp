/*
 * Tests the parts that the store's dialogs share: opening and refusing, subscribers, the touch
 * block, scaling, text and layout widgets, and the notices built on them. Most tests show a real
 * dialog, or a Sample whose template they write into the system's assets, then run frames and look
 * at the result through the player's driver. Callbacks made by Records end up in Calls, and the
 * log is read back through Errors and Warnings. Order matters in many of them, because
 * subscribers, sort orders and offsets act only on what is shown after or around them.
 */
#include "tests/dialogs/DialogFixture.h"
#include "tests/driver/DialogNames.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlPicture.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/purchase/PurchaseNotices.h>
#include <korin/iap/dialogs/purchase/ShowOrderDialog.h>
#include <korin/iap/dialogs/toolkit/DialogProcessor.h>
#include <korin/iap/dialogs/toolkit/DialogScaler.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/dialogs/toolkit/TextWidgets.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

#include <cmath>

namespace {

namespace Dialogs = Testing::Dialogs;
namespace Kit = Host::Ui;
namespace Ui = Korin::Games::Sdk::Tessera::Ui;
using Korin::Games::Sdk::Engine::Purchasing::DozurOvozaIapUtil;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Ui::Subscription::ShowLoading;
using Ui::Subscription::ShowMaintenanceDialog;
using Ui::Subscription::ShowRetryDialog;
using Ui::Subscription::ShowTypicalErrorDialog;

// The barest singleton component, with no state of its own, so the test of singletons sees only
// what the base does. Its name is also the last part of the path where the test finds it.
struct Flow final : Ui::SingletonComponent<Flow> {};

/// A dialog whose template each test writes.
struct Sample final : Ui::DialogBase<Sample> {
    static std::string Path() { return "Sample"; }
    // Nothing is bound, so the driver finds the sample's parts by the ids in the template instead
    // of by field records.
    void BindFields(Kit::Fields&) override {}
    // The fill action runs while the dialog is being opened, and what it throws leaves through
    // Open.
    void Init(const Host::Action<>& fill) { Host::CallIfSet(fill); }
    using DialogBase::Open;
};

class ToolkitTest : public Testing::DialogFixture {
protected:
    // The asset's name has to match Path() plus ".xml". The content is placed in a column canvas
    // after the Sample component, so its parts lie below one another from the top, which the
    // expected screen boxes rely on. Each call replaces the template of the one before.
    void ShowSample(const std::string& content, const Host::Action<>& fill = {}) {
        System->Assets["Sample.xml"] =
            R"(<Template><Include path="KORIN/UI/Look"/><Canvas layout="column"><Component type="Sample"/>)" + content +
            "</Canvas></Template>";
        Sample::Open(fill);
        RunFrames();
    }

    /// Also finds it before the sample is shown.
    template <class T>
    static T& FirstPart() {
        // Usable from a fill action, as Current() is already set by then. A sample without any T
        // makes at(0) throw std::out_of_range.
        return *Kit::FindAll<T>(Sample::Current()->Object()).at(0);
    }

    template <class T>
    static T& Part(std::string_view field, std::string_view dialog = "Sample") {
        // The T must sit on the found object itself, not on a child. Find raises a UiDriverError
        // when the dialog is not shown or has no such field.
        return *Host::Ref(Testing::UiDriver::Find(dialog, field).Get<T>());
    }
};

TEST_F(ToolkitTest, ASecondShowIsRefusedAndTheFirstKeepsItsCallbacks) {
    // Hiding a dialog that was never shown must be harmless: the error list below has room for the
    // refused Show only.
    ShowRetryDialog::Hide();
    ShowRetryDialog::Show(Records("retry"), Records("cancel"));
    ShowRetryDialog::Show(Records("other"), Records("other"));
    ShowLoading::Show();
    // This press gives the first "retry". The loop over the pressable controls gives the second
    // one and both "cancel" calls, so two controls share the cancel callback, and the loading
    // dialog covers none of them.
    Player.Press(Dialogs::Retry, "_retryButton");
    for (const auto& control : Player.Pressable()) {
        Player.Press(control);
    }
    EXPECT_THAT(Calls, testing::UnorderedElementsAre("retry", "retry", "cancel", "cancel"));
    EXPECT_THAT(
        Errors(),
        ElementsAre(
            "DialogBase.TryInstance:branch | Korin.Games.Sdk.Tessera.Ui.Subscription.ShowRetryDialog already exists"));

    // The refusal lasts only as long as the first dialog: after a Hide the next Show takes its own
    // callbacks.
    ShowRetryDialog::Hide();
    ShowRetryDialog::Show(Records("again"), {});
    Player.Press(Dialogs::Retry, "_retryButton");
    EXPECT_EQ(Calls.back(), "again");
}

TEST_F(ToolkitTest, ADialogThatCannotBeMadeLeavesNothingBehind) {
    // No template has been written yet, so this logs an error and does not throw. An exception
    // from the fill action, by contrast, reaches the caller.
    Sample::Open(nullptr);
    EXPECT_THAT(Errors(), ElementsAre("DialogBase.TryInstance:branch | Sample not found"));
    EXPECT_THROW(ShowSample("", [] { throw std::runtime_error("no data"); }), std::runtime_error);
    ShowSample("");
    EXPECT_TRUE(Player.IsShown("Sample"));
    // A half-made dialog left over from the throwing fill would have added an "already exists"
    // error here.
    EXPECT_EQ(Errors().size(), 1U);
}

TEST_F(ToolkitTest, SubscribersSeeADialogBeforeItIsShownWhateverTheOthersDo) {
    // Declared ahead of the subscription so that the listener can use its own id. The id is
    // assigned before any dialog is published.
    Host::ListenerId first{};
    // It leaves, and brings in another, which sees only the dialogs after this one.
    first = Ui::DialogProcessor::Subscribe([&](Host::SceneObject&) {
        Ui::DialogProcessor::Unsubscribe(first);
        Ui::DialogProcessor::Subscribe([&](Host::SceneObject& object) { Calls.push_back("late " + object.Name()); });
        throw std::runtime_error("broken");
    });
    // An empty listener is accepted and adds neither a call nor an error.
    Ui::DialogProcessor::Subscribe({});
    Ui::DialogProcessor::Subscribe(
        [&](Host::SceneObject& object) { Calls.push_back(object.IsActive() ? "shown" : object.Name()); });
    // The first dialog reaches the throwing listener and the recording one, while the late
    // listener has joined too late for it. The second dialog reaches the recording listener and
    // then the late one, in order of subscription. The throwing listener has left by then, hence a
    // single error.
    ShowLoading::Show();
    ShowRetryDialog::Show({}, {});
    EXPECT_THAT(Calls, ElementsAre("ShowLoadingDialog", "ShowRetryDialog", "late ShowRetryDialog"));
    EXPECT_THAT(Errors(),
                ElementsAre(AllOf(HasSubstr("DialogProcessor.Publish:callbackException | "), HasSubstr("broken"))));
}

TEST_F(ToolkitTest, WhatASubscriberWiresStaysUnlessTheDialogMakesItsOwnActionTheOnlyOne) {
    const auto subscriber = Ui::DialogProcessor::Subscribe([this](Host::SceneObject& object) {
        for (const auto& button : Kit::FindAll<Kit::Button>(object)) {
            button->OnClick.Add(Records("subscriber"));
        }
    });
    // The retry dialog adds its action to what the subscriber wired earlier, so one press runs the
    // subscriber's action and then the dialog's.
    ShowRetryDialog::Show({}, Records("retry dialog"));
    Player.Press(Dialogs::Retry, "_cancelButton");
    ShowRetryDialog::Hide();
    // The order dialog replaces the button's actions, so the subscriber's is gone and the press
    // adds one call only.
    Ui::ShowOrderDialog::Show({.OnClickNegativeButton = Records("order dialog")});
    Player.Press(Dialogs::Order, "_cancelButton");
    Ui::DialogProcessor::Unsubscribe(subscriber);
    EXPECT_THAT(Calls, ElementsAre("subscriber", "retry dialog", "order dialog"));
}

TEST_F(ToolkitTest, ADialogThatASubscriberDestroysIsNeitherFilledNorShown) {
    // The object is destroyed in the middle of the Show, between its making and its filling.
    const auto subscriber = Ui::DialogProcessor::Subscribe([](Host::SceneObject& object) { object.Destroy(); });
    ShowRetryDialog::Show(Records("first"), {});
    RunFrames();
    EXPECT_FALSE(Player.IsShown(Dialogs::Retry));
    // The listener would destroy the next dialog as well. With it gone, the second Show must
    // succeed, which proves that the destroyed dialog no longer holds the place of the current
    // one.
    Ui::DialogProcessor::Unsubscribe(subscriber);
    ShowRetryDialog::Show(Records("second"), {});
    Player.Press(Dialogs::Retry, "_retryButton");
    EXPECT_THAT(Calls, ElementsAre("second"));
}

TEST_F(ToolkitTest, TheTouchBlockLiesBetweenGameAndDialogsAlsoRightAfterAHide) {
    DozurOvozaIapUtil::SetSortOrderOffset(100);
    ShowSample(R"(<Button id="game" height="200"/>)");
    // With an offset of 100 the block sorts above a canvas at 98 and leaves one at 100 in reach,
    // so a game's canvases must stay below the offset by a margin.
    Sample::Current()->Object().Get<Kit::Canvas>()->SetSortOrder(98);
    Ui::TouchBlock::Show();
    // Hide and Show follow each other without a frame between them, and the last Show meets a
    // block that is already up. Neither may leave the game uncovered.
    Ui::TouchBlock::Hide();
    Ui::TouchBlock::Show();
    Ui::TouchBlock::Show();
    RunFrames();
    EXPECT_THAT(Player.Pressable(), IsEmpty());
    Sample::Current()->Object().Get<Kit::Canvas>()->SetSortOrder(100);
    EXPECT_EQ(Player.Pressable().size(), 1U);

    Ui::TouchBlock::Hide();
    // Once the block is turned off, Show puts none into the scene.
    DozurOvozaIapUtil::SetTouchBlock(false);
    Ui::TouchBlock::Show();
    EXPECT_FALSE(Host::Scene::Find(Dialogs::TouchBlock));
}

TEST_F(ToolkitTest, TheTouchBlockTakesTheGamesColourInStepsOfTheDrawing) {
    // Shows the block only for the reading and hides it again, so each case reads a block shown
    // after its colour was set.
    const auto maskColor = [] {
        Ui::TouchBlock::Show();
        const auto color = Testing::UiDriver::Find(Dialogs::TouchBlock, "_mask").Get<Kit::Graphic>()->Color();
        Ui::TouchBlock::Hide();
        return color;
    };
    EXPECT_EQ(maskColor(), Kit::Transparent);
    // Each channel is held within 0 to 1, multiplied by 255 and rounded: 0.5 gives 127.5 and so
    // 128, 0.25 gives 63.75 and so 64, 0.002 gives 0.51 and so 1, 0.998 gives 254.49 and so 254.
    // 1.5 ends at 255, -1 at 0, and a value that is not a number counts as 0.
    const std::pair<Kit::FloatColor, Kit::Color> cases[] = {
        {{1, 0.5F, 0, 0.25F}, {255, 128, 0, 64}},
        {{0.002F, 0.998F, 1.5F, -1}, {1, 254, 255, 0}},
        {{std::nanf(""), 0, 0, 1}, {0, 0, 0, 255}},
    };
    for (const auto& [given, drawn] : cases) {
        DozurOvozaIapUtil::SetTouchBlockColor(given);
        RunFrames();
        EXPECT_EQ(maskColor(), drawn);
    }
}

TEST_F(ToolkitTest, AClickDetectorCatchesThePointerAndDrawsNothing) {
    // The catcher lies over the red button with the same height, so it takes every tap at the
    // button's middle.
    ShowSample(R"(<Stack><Button id="game" color="#FF0000" height="300"/>
                  <Column id="catcher" height="300"><Component type="ClickDetector"/></Column></Stack>)");
    EXPECT_THAT(Player.Pressable(), IsEmpty());
    // The cast yields a picture only when the engine runs on the SDL graphics, so this test
    // depends on that backend.
    Backends::SdlPicture picture(std::dynamic_pointer_cast<Backends::SdlGraphics>(Host::Engine::Ports().Graphics),
                                 Host::Application::Screen());
    picture.Draw(Engine().Frame(), Kit::White);
    const auto center = Part<Kit::Rectangle>("catcher").ScreenBox().Center();
    const auto pixels = picture.Pixels();
    const auto* pixel = Backends::PixelAt(pixels, static_cast<int>(center.X), static_cast<int>(center.Y));
    // The button's red must come through unchanged where the catcher covers it. Only the three
    // colour channels are compared.
    EXPECT_EQ((Kit::Color{pixel[0], pixel[1], pixel[2]}), (Kit::Color{255, 0, 0}));
}

TEST_F(ToolkitTest, ASingletonOutlivesItsDuplicateAndIsRebuiltOnceItsRootIsLeaving) {
    const Host::Ref first = &Flow::Instance();
    // A second component of the type is marked as leaving as soon as it is added, and Instance()
    // still returns the first.
    EXPECT_TRUE(Host::Scene::Create("Other").Add<Flow>().IsLeaving());
    EXPECT_EQ(&Flow::Instance(), first.Get());
    Flow::DestroyRoot();
    // The instance counts as gone at once, before any frame has removed its object. The new one is
    // therefore made while the old one may still be in the scene, and the path must lead to the
    // new one after the frames.
    EXPECT_FALSE(Flow::HasInstance());
    const Host::Ref second = &Flow::Instance();
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(Host::Scene::Find("KORIN Host SDK/Flow")->Get<Flow>(), &*second);
}

TEST_F(ToolkitTest, TheFrameFollowsTheScreenAndALongTextLeavesTheButtonsInView) {
    ShowTypicalErrorDialog::Show(Host::Join(std::vector<std::string>(600, "長文"), ""), false, "807", {});
    // The frame takes the screen's shape at a height of 2620, with its width held between 1280 and
    // 2000, and is scaled to fit nine tenths of the screen. For 1080 by 1920 the width is 2620 *
    // 0.5625 = 1473.75 and the scale 972 / 1473.75 = 0.65954. For 1000 by 2400 the width would be
    // about 1092, so 1280 applies and the scale is 900 / 1280 = 0.703125. For 2400 by 1200 the
    // height limits the scale: 1080 / 2000 = 0.54.
    const std::tuple<Host::ScreenSize, Kit::Vector2, float> cases[] = {{{1080, 1920}, {1473.75F, 2620}, 0.65954F},
                                                                       {{1000, 2400}, {1280, 2620}, 0.703125F},
                                                                       {{2400, 1200}, {2000, 2000}, 0.54F}};
    for (const auto& [screen, size, scale] : cases) {
        Engine().SetScreenSize(screen);
        RunFrames();
        const auto& frame = Part<Kit::Rectangle>("Frame", Dialogs::Error);
        EXPECT_NEAR(frame.Width(), size.X, 0.01);
        EXPECT_NEAR(frame.Height(), size.Y, 0.01);
        EXPECT_NEAR(frame.Scale().X, scale, 1e-5);
        EXPECT_NEAR(Part<Kit::Rectangle>("Card", Dialogs::Error).Height(), size.Y, 0.1);
        // The 1200 characters of text must not push any of the three controls out of reach.
        EXPECT_EQ(Player.Pressable().size(), 3U);
    }
}

TEST_F(ToolkitTest, TheFrameCanFollowItsContentAndAScreenOfTheGamesChoosing) {
    System->Assets["Sample.xml"] = R"(<Template><Canvas><Component type="Sample"/>
        <Column id="frame" anchorX="center" anchorY="center">
          <Component type="DialogScaler" contentSizeFitter="content"/>
          <Column id="content" fit="height"><Box width="10" height="1000"/></Column>
        </Column>
      </Canvas></Template>)";
    Sample::Open(nullptr);
    RunFrames(2);
    auto& scaler = Part<Korin::Games::Sdk::Util::DialogScaler>("frame");
    int refreshes = 0;
    // Set only after the first layout has settled, so that layout is not counted.
    scaler.SetOnRefresh([&] { ++refreshes; });
    const auto expect = [&](Kit::Vector2 size, float scale) {
        RunFrames(2);
        const auto& frame = Part<Kit::Rectangle>("frame");
        EXPECT_NEAR(frame.Width(), size.X, 0.01);
        EXPECT_NEAR(frame.Height(), size.Y, 0.01);
        EXPECT_NEAR(frame.Scale().X, scale, 1e-5);
    };
    // The height follows the content, which leaves the width tighter than the minimum.
    expect({1280, 1000}, 0.759375F);
    scaler.OverrideScreenSize(2400, 1200);
    // On the overriding screen both directions fit at the same scale: 2160 / 2000 and 1080 / 1000
    // are 1.08.
    expect({2000, 1000}, 1.08F);
    scaler.SetBaseScale({0.5F, 0.5F});
    expect({2000, 1000}, 1.08F); // Nothing shows before the next change of size.
    scaler.DisableScreenSizeOverride();
    // The base scale set earlier takes effect now: 0.759375 * 0.5 = 0.3796875.
    expect({1280, 1000}, 0.3796875F);
    // One refresh for the override and one for its end. The change of base scale causes none.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ToolkitTest, ATruncaterKeepsWholeCharactersThatFitItsLines) {
    // Five characters of size 100 fit a width of 520, so two lines hold ten. Of the eleven
    // characters given, nine stay and the suffix takes the tenth place. The ninth lies outside the
    // 16-bit range and must still count as one.
    ShowSample(R"(<Text id="name" size="100" width="520"><Component type="TextTruncater" suffix="…"/></Text>
                  <Text id="tiny" size="100" width="110"><Component type="TextTruncater" fullText="一二三" maxLines="1"/></Text>)",
               [] { FirstPart<Ui::TextTruncater>().SetText("一二三四五六七八𠮟十百"); });
    EXPECT_EQ(Player.TextOf("Sample", "name"), "一二三四五六七八𠮟…");
    Part<Ui::TextTruncater>("name").SetText("一二三四五六七八🇯🇵十");
    RunFrames();
    EXPECT_EQ(Player.TextOf("Sample", "name"), "一二三四五六七八…") << "a flag is never cut in half";
    EXPECT_EQ(Part<Kit::Label>("tiny").Text(), "");

    // Ten characters fill both lines exactly, so no suffix appears. Text written straight to the
    // label does not last, because the truncater puts its own back within the next frames.
    Part<Ui::TextTruncater>("name").SetText("一二三四五六七八九十");
    Part<Kit::Label>("name").SetText("overwritten");
    RunFrames();
    EXPECT_EQ(Player.TextOf("Sample", "name"), "一二三四五六七八九十");
}

TEST_F(ToolkitTest, TagsWrapIntoRowsAndABannerKeepsItsShape) {
    // The banner and the bare box differ only in minHeight, which is what gives the banner the
    // layout element that its ratio works through.
    ShowSample(
        R"(<Box id="rows" width="500"><Component type="FlexibleWrapLayoutGroup" padding="20 5"/>
                    <Row id="tag" color="#123456" minWidth="1">
                      <Component type="TagElement" frame="tag" layoutElement="tag"/><Text id="tagText" size="100"/>
                    </Row>
                    <Box id="second" width="245"/><Box id="third" width="1"/>
                  </Box>
                  <Box id="banner" minHeight="-1"><Component type="AspectRatioLayoutElement" aspectRatio="2"/></Box>
                  <Box id="bare"><Component type="AspectRatioLayoutElement" aspectRatio="2"/></Box>)",
        [] { FirstPart<Ui::TagElement>().SetTag({.Description = "限定", .FontColor = "FF0000", .BorderColor = ""}); });
    // The second box ends at 235 + 245 = 480, exactly the 500 less the padding of 20, so it still
    // fits the row. The third is only 1 wide but has to wrap, and starts at 5 + 100 plus a gap of
    // 10.
    EXPECT_EQ(Part<Kit::Rectangle>("second").ScreenBox(), (Kit::Box{235, 5, 245, 100}));
    EXPECT_EQ(Part<Kit::Rectangle>("third").ScreenBox(), (Kit::Box{20, 115, 1, 100}));
    // The rows end at 115 + 100 + 5 = 220, and a width of 1080 at a ratio of 2 gives the height of
    // 540.
    EXPECT_EQ(Part<Kit::Rectangle>("banner").ScreenBox(), (Kit::Box{0, 220, 1080, 540}));
    // Without a layout element of its own the ratio has nothing to act through, and none is added for it.
    EXPECT_EQ(Testing::UiDriver::Find("Sample", "bare").Get<Kit::LayoutElement>(), nullptr);
    EXPECT_EQ(Part<Kit::Rectangle>("bare").ScreenBox().Height, 0);
    EXPECT_EQ(Part<Kit::Label>("tagText").Color(), (Kit::Color{255, 0, 0}));
    EXPECT_EQ(Part<Kit::Panel>("tag").Color(), (Kit::Color{0x12, 0x34, 0x56}));
}

TEST_F(ToolkitTest, MaintenanceHidesItselfExceptForItsLink) {
    for (const char* button : {"_returnButton", "_cancelButton"}) {
        ShowMaintenanceDialog::Show(Records("return"), Records("information"));
        // The link has to leave the dialog up, otherwise the next press would raise an error.
        Player.Press(Dialogs::Maintenance, "_informationButton");
        Player.Press(Dialogs::Maintenance, button);
        EXPECT_FALSE(Player.IsShown(Dialogs::Maintenance));
    }
    EXPECT_THAT(Calls, ElementsAre("information", "return", "information", "return"));

    // A callback that throws must neither keep the dialog on the screen nor break the frame that
    // handles the press.
    ShowMaintenanceDialog::Show([] { throw std::runtime_error("broken"); }, {});
    Player.Press(Dialogs::Maintenance, "_returnButton");
    EXPECT_FALSE(Player.IsShown(Dialogs::Maintenance));
}

TEST_F(ToolkitTest, TheCompletionNoticeFinishesWithTheLatestActionAlsoWhenItWasUpAlready) {
    Ui::ShowCompleteDialog::Begin(Records("first"));
    // The dialog itself refuses to be shown twice and logs that, yet the action is replaced. Both
    // buttons run the latest action.
    Ui::ShowCompleteDialog::Begin(Records("latest"));
    Player.Press(Dialogs::Complete, "_returnButton");
    Player.Press(Dialogs::Complete, "_cancelButton");
    EXPECT_THAT(Calls, ElementsAre("latest", "latest"));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ShowCompleteDialog already exists")));
}

TEST_F(ToolkitTest, AnErrorShowsItsTextOrTheCommercialNoticeUnderTheAudiencesLogo) {
    const auto* dialog = Dialogs::Error;
    Ui::LogoManager::Init(true);
    // The logo checked below is the one in use after the manager has been released.
    Ui::LogoManager::Release();
    ShowTypicalErrorDialog::Show("失敗", false, "E-1", {});
    // Opening the support form leaves the dialog up, as the texts read afterwards could not be
    // found otherwise.
    Player.Press(dialog, "_errorToButton");
    EXPECT_THAT(System->OpenedUrls, ElementsAre(DozurOvozaIapUtil::GetSupportFormUrl().value()));
    EXPECT_EQ(Player.TextOf(dialog, "_errorText"), "失敗");
    EXPECT_EQ(Player.TextOf(dialog, "_errorCodeText"), "エラーコード - E-1");
    EXPECT_FALSE(Player.IsShown(dialog, "_cancelError"));
    EXPECT_EQ(Part<Kit::Image>("_logo", dialog).Sprite(), Kit::LoadSprite("KORIN/Texture/logo_velmo"));

    // The first dialog has to go before the next Show, which would be refused while it is up.
    ShowTypicalErrorDialog::Hide();
    ShowTypicalErrorDialog::Show("失敗", true, std::nullopt, {});
    RunFrames();
    EXPECT_TRUE(Player.IsShown(dialog, "_commercialLaw"));
    EXPECT_FALSE(Player.IsShown(dialog, "_errorText"));
    EXPECT_FALSE(Player.IsShown(dialog, "_errorCodeText"));
}

TEST_F(ToolkitTest, TheSpinnerTurnsClockwiseWithTheClock) {
    ShowLoading::Show();
    RunFrames(2);
    // "ShowLoading" is not the root object's name but the component name in its field record,
    // which the driver accepts as well.
    const auto& spinner = Part<Kit::Rectangle>("_rt", "ShowLoading");
    const float before = spinner.Rotation();
    RunFrames(12);
    // Clockwise is negative, and twelve frames make a quarter turn, 7.5 degrees a frame on
    // average.
    EXPECT_NEAR(spinner.Rotation() - before, -90, 0.1);
}

TEST_F(ToolkitTest, WhatAPayloadLacksIsHiddenWithOneWarning) {
    ShowSample(R"(<Text id="period"/>)");
    // An absent payload, broken JSON and a JSON null all count as a missing payload. An empty
    // object is a payload that lacks its terms. The outermost missing part is the one that is
    // named.
    const std::pair<Host::Text, const char*> cases[] = {
        {std::nullopt, "DeveloperPayload"},
        {"{broken", "DeveloperPayload"},
        {"null", "DeveloperPayload"},
        {"{}", "DozurOvozaTerms"},
        {R"({"dozurOvozaTerms":{"periodTimeDescription":""}})", "PeriodTimeDescription"},
    };
    for (const auto& [payload, missing] : cases) {
        // Without this the warnings of earlier cases would add up and the check for exactly one
        // would fail.
        System->ClearLog();
        Ui::ShowPeriod(Part<Kit::Label>("period"), Ui::ReadTerms(payload));
        EXPECT_THAT(Warnings(), ElementsAre(std::string(missing) + " is not set."));
        EXPECT_FALSE(Player.IsShown("Sample", "period"));
    }
    // Valid terms must also bring back the label that the cases above have hidden, since TextOf
    // raises for a hidden one.
    Ui::ShowPeriod(Part<Kit::Label>("period"),
                   Ui::ReadTerms(R"({"dozurOvozaTerms":{"periodTimeDescription":"30日"}})"));
    EXPECT_EQ(Player.TextOf("Sample", "period"), "30日");
}

} // namespace
