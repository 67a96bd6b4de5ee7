/*
 * Plays purchases through the order dialog and its coupon list against a sandbox service, and
 * checks both what the player sees and what the service's ledger is charged. The base fixture
 * offers coupons before it begins a purchase; a test then opens the list, turns, sorts and ticks,
 * closes it back to the order and in many cases ends by paying. Widgets are reached by their field
 * names, with cells and page buttons counted from 0. Two derived fixtures add readers for the
 * contents of a cell and for banner downloads that wait until the test answers them.
 */
#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopTest.h"

#include <host/core/Format.h>
#include <host/ui/Label.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

namespace Ui = Host::Ui;
using Host::Format;
using Sandbox::Coupon;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

constexpr auto NoCoupon = "no coupon";

/// The item costs 980, and every coupon has its id for a title.
struct CouponTest : ShopTest {
    CouponTest() {
        // Seven coupons at three cells a page make three pages, the last with a single cell
        // filled. They must be offered before Begin, or the order has no button that leads to the
        // list.
        OfferNumbered(7);
        Open();
        Begin("starter_pack");
    }

    // Runs after each test here and in the derived fixtures, whatever the test itself checks.
    // StartOver cancels an order, so cancellations have to be let through.
    void TearDown() override { ExpectNoErrorButCancellations(); }

    // Replaces the whole offer. Titles are overwritten with the ids, so Cells and Ticked, which
    // read the names on display, can be compared with ids; a title set by a test would be lost.
    void Offer(std::vector<Coupon> coupons) {
        for (auto& coupon : coupons) {
            coupon.Title = coupon.Id;
        }
        Service.Catalogue.Coupons = std::move(coupons);
    }

    /// c1 takes 190 off, c2 180 and so on, so that they are listed by their numbers.
    void OfferNumbered(int count) {
        std::vector<Coupon> coupons;
        for (int number = 1; number <= count; ++number) {
            // c1 gets 200 - 10 = 190 and c14 still 200 - 140 = 60. From number 20 on the amount
            // would be zero or less.
            coupons.push_back({.Id = Format("c{0}", number), .Amount = 200 - 10 * number});
        }
        Offer(std::move(coupons));
    }

    // Replaces the answer to the request for an order's coupons, whichever order it is, by the *
    // in the path. The coupons in Service.Catalogue stay as they are.
    void AnswerListWith(std::string body) {
        Service.Faults.Add("POST", "/v1/orders/*/available-coupons", Sandbox::Fault::Garbage(std::move(body)));
    }

    /// The next purchase knows none of the coupons that this one has seen.
    void StartOver() {
        // The list is closed first, as the button that cancels the purchase belongs to the order
        // dialog.
        if (UiDriver::IsShown(Dialogs::CouponList)) {
            Close("_cancelButton");
        }
        Press(Dialogs::Order, "_cancelButton");
        Outcomes();
        // A copy, since OfferNumbered replaces the list. It comes back only after the new purchase
        // has begun: if nothing was offered, as after the pager's case of 0 coupons, the order
        // begun with c1 still has the button that the next case presses.
        const auto offered = Service.Catalogue.Coupons;
        OfferNumbered(1); // An order without coupons has no button for the list.
        Begin("starter_pack");
        Offer(offered);
    }

    void OpenList() {
        // Two buttons lead to the list, and whether _couponUseInfo is shown tells which of them to
        // press. That lets a test open the list both before and after a coupon was chosen.
        Press(Dialogs::Order, UiDriver::IsShown(Dialogs::Order, "_couponUseInfo") ? "_couponChangeButton"
                                                                                  : "_couponSelectChangeButton");
        Await(Dialogs::CouponList);
    }

    // Either button leads back to the order, but only _decideButton makes the new tick count.
    // Waiting for the order keeps the next press from coming too early.
    void Close(std::string_view button) {
        Press(Dialogs::CouponList, button);
        Await(Dialogs::Order);
    }

    // The cell is a place on the first page, not a coupon's number: with the numbered offer,
    // Use(1) chooses c2.
    void Use(int cell) {
        OpenList();
        Tick(cell);
        Close("_decideButton");
    }

    void Tick(int cell) { Press(Dialogs::CouponList, In(cell, "_couponToggle")); }
    // Buttons 0 and 1 are << and <, 2 to 4 the page numbers, 5 and 6 are > and >>. The pages
    // behind 2 to 4 shift with the current one: on page 3 of 5 they read 2, 3 and 4, so Turn(2)
    // goes to page 2, while on page 1 Turn(3) goes there.
    void Turn(int button) { Press(Dialogs::CouponList, Format("_pageButtons[{0}]", button)); }
    // Option 0, in which the list opens, puts the largest discount first, 1 the latest acquired
    // and 2 the soonest to end. Sorting also leads back to the first page.
    void SortBy(int option) { Player.Choose(Dialogs::CouponList, "_couponSortDropdown", option); }

    static std::string In(int cell, std::string_view field) { return Format("_showCouponData[{0}].{1}", cell, field); }
    static bool Shows(int cell, std::string_view field) {
        return UiDriver::IsShown(Dialogs::CouponList, In(cell, field));
    }
    static std::string Text(int cell, std::string_view field) {
        return UiDriver::TextOf(Dialogs::CouponList, In(cell, field));
    }

    // The reference keeps nothing alive, so the callers here read from it at once and do not store
    // it.
    template <class Widget>
    static Widget& Get(std::string_view field) {
        return *Host::Ref<Widget>(UiDriver::Find(Dialogs::CouponList, field).Get<Widget>());
    }

    // Cells whose name is hidden are skipped, so the last of three pages for seven coupons gives
    // just "c7".
    static Texts Cells() {
        Texts titles;
        for (int cell = 0; cell < 3; ++cell) {
            if (Shows(cell, "_couponName")) {
                titles.push_back(Text(cell, "_couponName"));
            }
        }
        return titles;
    }

    /// What is ticked on this page.
    static Texts Ticked() {
        // An empty result means that the tick is on another page; having chosen no coupon gives
        // NoCoupon. Toggles are read in hidden cells too, so a tick left behind in an emptied cell
        // does not go unnoticed.
        Texts titles;
        if (Get<Ui::Toggle>("_unselectToggle").IsOn()) {
            titles.emplace_back(NoCoupon);
        }
        for (int cell = 0; cell < 3; ++cell) {
            if (Get<Ui::Toggle>(In(cell, "_couponToggle")).IsOn()) {
                titles.push_back(Text(cell, "_couponName"));
            }
        }
        return titles;
    }

    /// As in "<< < 2 [3] 4 > >>". The page in brackets cannot be pressed.
    static std::string Pager() {
        constexpr std::array Arrows{"<<", "<", "", "", "", ">", ">>"};
        Texts captions;
        for (std::size_t position = 0; position < Arrows.size(); ++position) {
            // Hidden buttons add nothing, so a list that fits on one page gives an empty string.
            if (const auto button = Format("_pageButtons[{0}]", position);
                UiDriver::IsShown(Dialogs::CouponList, button)) {
                const auto caption =
                    Arrows.at(position) + UiDriver::TextOf(Dialogs::CouponList, Format("_pageTexts[{0}]", position));
                // The current page's button is shown but not running, which is what sets it apart.
                captions.push_back(Get<Ui::Button>(button).IsRunning() ? caption : "[" + caption + "]");
            }
        }
        return Host::Join(captions, " ");
    }

    /// Confirms the order: the total that it shows, and then the debit, must both be `amount`.
    void ExpectToPay(int amount, std::string_view couponId) {
        EXPECT_EQ(TotalShown(), Format("{0} pt", amount));
        Press(Dialogs::Order, "_positiveButton");
        Press(Dialogs::Complete, "_returnButton");
        EXPECT_THAT(Outcomes(), ElementsAre("paid starter_pack"));
        // Leaves this function when the count is wrong, so that the lines below do not read an
        // entry that is not there.
        ASSERT_EQ(Service.Ledger.size(), 1U);
        EXPECT_EQ(Service.Ledger[0].Amount, amount);
        EXPECT_EQ(Service.Ledger[0].CouponId, couponId);
    }
};

TEST_F(CouponTest, TheCouponDecidedLastIsTheOneCharged) {
    OpenList();
    EXPECT_THAT(Ticked(), ElementsAre(NoCoupon));
    Tick(0);
    Close("_decideButton");

    OpenList();
    EXPECT_THAT(Ticked(), ElementsAre("c1"));
    Tick(2);
    Tick(2); // A second tap does not take the tick away.
    EXPECT_THAT(Ticked(), ElementsAre("c3"));
    Close("_decideButton");
    // c3 takes 200 - 30 = 170 off, and 980 - 170 = 810.
    ExpectToPay(810, "c3");
}

TEST_F(CouponTest, CancellingTheListKeepsTheEarlierCouponAtItsPresentValue) {
    Use(1);
    // c2 took 180 off when it was chosen, which made 800. Cancelling drops the tick on c1 only:
    // the order goes on with c2, but at its new value, so 980 - 175 = 805.
    Service.Catalogue.CouponById("c2").Amount = 175;
    OpenList();
    Tick(0);
    Close("_cancelButton");
    ExpectToPay(805, "c2");
}

TEST_F(CouponTest, DecidingOnNoCouponRestoresTheFullPrice) {
    Use(0);
    OpenList();
    Press(Dialogs::CouponList, "_unselectToggle");
    Close("_decideButton");
    ExpectToPay(980, "");
}

TEST_F(CouponTest, AChosenCouponThatHasBecomeUnusableIsDropped) {
    Use(0);
    // Opening the list already drops c1, as the tick on no coupon shows. Cancelling, which keeps
    // an earlier coupon otherwise, therefore does not bring it back.
    Service.Catalogue.CouponById("c1").IsAvailable = false;
    OpenList();
    EXPECT_THAT(Ticked(), ElementsAre(NoCoupon));
    Close("_cancelButton");
    ExpectToPay(980, "");
}

TEST_F(CouponTest, ACouponCanMakeThePurchaseAffordable) {
    // c2 leaves 980 - 180 = 800, ten more than the balance, so the order offers to charge points
    // instead. c1 leaves exactly 790, and a balance equal to the price is enough.
    Service.Player.Balance = 790;
    Use(1);
    EXPECT_EQ(UiDriver::TextOf(Dialogs::Order, "_positiveButtonText"), "ポイントチャージ");
    Use(0);
    EXPECT_EQ(UiDriver::TextOf(Dialogs::Order, "_userRankPointText"), "+<b>7</b> LRポイント");
    ExpectToPay(790, "c1");
}

TEST_F(CouponTest, TheTickFollowsItsCouponAcrossPagesOrdersAndOpenings) {
    // The other coupons end later, so sorting by the end moves c5 from the middle of page 2 to the
    // very first cell, ahead of c1 and c2.
    Service.Catalogue.CouponById("c5").UseEndAt = "2030/01/01 00:00";
    OpenList();
    // Page 2 holds c4, c5 and c6, so cell 1 is c5. Page 3 has only c7, and no tick is seen there
    // although c5 is still chosen.
    Turn(3);
    Tick(1);
    Turn(4);
    EXPECT_THAT(Ticked(), IsEmpty());
    SortBy(2);
    EXPECT_THAT(Cells(), ElementsAre("c5", "c1", "c2"));
    EXPECT_THAT(Ticked(), ElementsAre("c5"));
    Close("_decideButton");

    OpenList(); // In the first order again, where it is on page 2.
    EXPECT_THAT(Ticked(), IsEmpty());
    Turn(3);
    Tick(1);
    EXPECT_THAT(Ticked(), ElementsAre("c5"));
    // Deciding from page 1, where c5 is not on display, still takes c5: 980 - 150 = 830.
    Turn(2);
    Close("_decideButton");
    ExpectToPay(830, "c5");
}

TEST_F(CouponTest, EachOrderKeepsTiesAsReceivedAndUnusableCouponsLast) {
    // The days have no leading zero, so the dates must be compared as dates. As text, "9" would
    // come after "10" and "20", and both x and z would land in the wrong places.
    const auto coupon = [](const char* id, int amount, int acquired, int ends) {
        return Coupon{.Id = id,
                      .Amount = amount,
                      .IsAvailable = amount > 0,
                      .AcquiredAt = Format("2024/1/{0} 10:00", acquired),
                      .UseEndAt = Format("2035/1/{0} 10:00", ends)};
    };
    // The unusable coupon is the latest acquired and the first to end, so options 1 and 2 would
    // put it on top if usable ones did not go first. z and x both take 50 off, and option 0 leaves
    // z ahead because it was received first.
    Offer({coupon("unusable", 0, 30, 1), coupon("z", 50, 9, 20), coupon("y", 300, 2, 10), coupon("x", 50, 10, 9)});
    OpenList();
    for (const auto& [option, titles] :
         {std::pair{1, Texts{"x", "z", "y"}}, std::pair{2, Texts{"x", "y", "z"}}, std::pair{0, Texts{"y", "z", "x"}}}) {
        SortBy(option);
        EXPECT_EQ(Cells(), titles) << "order " << option;
        // The unusable coupon is alone on page 2. The next round reads page 1 again without
        // turning back, which relies on the sorting to return there.
        Turn(3);
        EXPECT_THAT(Cells(), ElementsAre("unusable"));
    }
}

TEST_F(CouponTest, ThePagerLeadsToEveryPage) {
    struct Case {
        int Total;
        std::vector<int> Buttons;
        const char* Pager;
        Texts Cells;
    };
    // Each case gives the total, the buttons pressed in turn, and then the pager and cells
    // expected. Fourteen coupons make five pages: button 6 jumps to page 5, where 2 to 4 read 3, 4
    // and 5, so a press on 2 leads to page 3 with c7, c8 and c9, while a press on 1 steps back to
    // page 4.
    const std::vector<Case> cases{{0, {}, "[1] 2", {}},
                                  {3, {}, "", {"c1", "c2", "c3"}},
                                  {6, {3}, "1 [2]", {"c4", "c5", "c6"}},
                                  {7, {4}, "1 2 [3]", {"c7"}},
                                  {10, {5}, "1 [2] 3 > >>", {"c4", "c5", "c6"}},
                                  {14, {4}, "<< < 2 [3] 4 > >>", {"c7", "c8", "c9"}},
                                  {14, {6}, "<< < 3 4 [5]", {"c13", "c14"}},
                                  {14, {6, 1}, "<< < 3 [4] 5 > >>", {"c10", "c11", "c12"}},
                                  {14, {6, 2}, "<< < 2 [3] 4 > >>", {"c7", "c8", "c9"}},
                                  {14, {6, 0}, "[1] 2 3 > >>", {"c1", "c2", "c3"}}};

    for (const auto& [total, buttons, pager, cells] : cases) {
        SCOPED_TRACE(Format("{0} coupons, buttons {1}", total, testing::PrintToString(buttons)));
        // The offer changes after the order has begun but before the list is opened. StartOver at
        // the end gives the next case a purchase that has seen none of these coupons.
        OfferNumbered(total);
        OpenList();
        for (const int button : buttons) {
            Turn(button);
        }
        EXPECT_EQ(UiDriver::TextOf(Dialogs::CouponList, "_couponCount"), Format("全{0}件", total));
        EXPECT_EQ(Pager(), pager);
        EXPECT_EQ(Cells(), cells);
        StartOver();
    }
}

TEST_F(CouponTest, ATotalAboveTheCouponsReceivedShowsNoCellWithoutACoupon) {
    // Pages are counted from the total, so a page 2 exists though both coupons received fit on
    // page 1. Its cells must stay hidden, and deciding with nothing ticked leaves the full price.
    AnswerListWith(R"({"total":8,"coupons":[{"id":"c1","title":"c1"},{"id":"c2","title":"c2"}]})");
    OpenList();
    EXPECT_THAT(Cells(), ElementsAre("c1", "c2"));
    Turn(3);
    EXPECT_THAT(Cells(), IsEmpty());
    Close("_decideButton");
    ExpectToPay(980, "");
}

TEST_F(CouponTest, AMissingListIsEmpty) {
    // The whole body, the fields, or just their values can be missing. Each round opens the list
    // anew in the same order, and the purchase can still be paid afterwards.
    for (const auto* body : {"null", "{}", R"({"total":2,"coupons":null,"notice":null})"}) {
        AnswerListWith(body);
        OpenList();
        EXPECT_THAT(Cells(), IsEmpty()) << body;
        Close("_decideButton");
    }
    ExpectToPay(980, "");
}

TEST_F(CouponTest, IncompleteCouponsDoNotHoldUpThePurchase) {
    // The null entry and the two without a usable id are dropped, so three of the six stay. The
    // coupon without a discount is listed but cannot be used, even though it says that it is
    // available.
    AnswerListWith(Host::ReplaceAll(R"({"total":6,"notice":[null],"coupons":[
        null, {"title":"no id",USABLE}, {"id":"","title":"empty id",USABLE},
        {"id":"a","title":"no discount","isAvailable":true},
        {"id":"b","title":"dated","acquiredAt":"2024/01/01 10:00","useEndAt":"2035/01/01 10:00",USABLE},
        {"id":"c1","title":"undated","useEndAt":"some day","labels":[null],USABLE}]})",
                                    "USABLE",
                                    R"("isAvailable":true,"discount":{"discountAmount":190,"discountedAmount":790})"));
    OpenList();
    SortBy(1);
    // A missing or unreadable date counts as earlier than any real one: it comes last among the
    // usable coupons when the latest acquired lead, and first when the soonest to end lead.
    EXPECT_THAT(Cells(), ElementsAre("dated", "undated", "no discount"));
    SortBy(2);
    EXPECT_THAT(Cells(), ElementsAre("undated", "dated", "no discount"));
    // Cell 2 holds the coupon without a discount, whose toggle cannot be pressed.
    EXPECT_THROW(Tick(2), UiDriverError);
    Press(Dialogs::CouponList, In(0, "_closeFrameButton"));
    EXPECT_FALSE(Shows(0, "_loadingBanner"));
    Tick(0);
    Close("_decideButton");
    ExpectToPay(790, "c1");
}

struct CouponCellTest : CouponTest {
    static Texts Tags() {
        Texts tags;
        // Reads cell 0 only. Labels that are not running are passed over, so one kept from an
        // earlier coupon but switched off does not count as a tag.
        for (const auto& label :
             Ui::FindAll<Ui::Label>(UiDriver::Find(Dialogs::CouponList, In(0, "_tagElementContainer")))) {
            if (label->IsRunning()) {
                tags.push_back(label->Text());
            }
        }
        return tags;
    }

    // The button belongs to the closed frame, so pressing _closeFrameButton opens the detail;
    // _openFrameButton inside the detail folds it up again.
    std::string Expand(int cell = 0) {
        Press(Dialogs::CouponList, In(cell, "_closeFrameButton"));
        return Text(cell, "_couponDetailData._detailDescription");
    }
};

TEST_F(CouponCellTest, ARefilledCellKeepsNothingOfItsLastCoupon) {
    // The entries changed below, 0, 3 and 6, are c1, c4 and c7: the first coupons of the three
    // pages. They fill cell 0 one after another, so whatever one leaves behind shows up with the
    // next.
    auto& coupons = Service.Catalogue.Coupons;
    coupons[0].UseLimit = 1200;
    coupons[0].Labels = {{"期間限定"}, {"先着順"}};
    coupons[3].Labels = {{"初回限定"}};
    coupons[6].IsAvailable = false;
    OpenList();

    Turn(4);
    EXPECT_THAT(Tags(), IsEmpty());
    EXPECT_TRUE(Shows(0, "_unAvailablePanel"));
    EXPECT_FALSE(Shows(0, "_discountAmount"));
    EXPECT_FALSE(Shows(0, "_numberOfTimesOfUse"));
    EXPECT_THROW(Tick(0), UiDriverError);
    // The detail is left open when the page is turned, to see that the refilled cell is folded up
    // again.
    Expand();
    EXPECT_TRUE(Shows(0, "_couponDetailData._unAvailablePanel"));

    // On page 3 the numbers read 1, 2 and 3, so button 2 leads back to c1 and everything that c7
    // had hidden in the cell must return.
    Turn(2);
    EXPECT_FALSE(Shows(0, "_couponDetailData"));
    EXPECT_FALSE(Shows(0, "_unAvailablePanel"));
    EXPECT_THAT(Tags(), ElementsAre("期間限定", "先着順"));
    EXPECT_EQ(Text(0, "_discountAmount"), "<color=#1E1E1E>値引額： </color><color=#DE4A4A>-190pt</color>");
    EXPECT_EQ(Text(0, "_numberOfTimesOfUse"), "<size=44><color=#999999>先着ご利用可能回数： </color></size>"
                                              "<size=48><color=#DE4A4A>1,200</color></size>"
                                              "<size=44><color=#999999> 回</color></size>");
    EXPECT_EQ(Text(0, "_expiryDate"), "2035/12/31 23:59 まで");
    Tick(0);
    Expand();
    EXPECT_FALSE(Shows(0, "_couponDetailData._unAvailablePanel"));
    Press(Dialogs::CouponList, In(0, "_couponDetailData._openFrameButton"));
    EXPECT_TRUE(Shows(0, "_closeFrame"));

    Turn(3);
    EXPECT_THAT(Tags(), ElementsAre("初回限定"));
}

TEST_F(CouponCellTest, TheDetailStatesTheDiscountAndTheConditions) {
    const auto heading = [](const char* text) { return Format("<size=60><color=#1E1E1E>{0}</color></size>", text); };
    const std::string anyNumberOfTimes = "\n<color=#1E1E1E>・何回でも使用可能</color>";
    struct Case {
        Coupon Offered;
        std::string Discount;
        std::string Conditions;
    };
    // An amount together with a rate gives an empty heading. A cap is added in brackets with its
    // thousands grouped, while a plain amount is not: 1500pt, but 2,000pt as a cap. A limit per
    // user replaces the line on unlimited use; an overall limit or a minimum payment is put in
    // front of that line.
    const std::vector<Case> cases{
        {{.Amount = 1500}, heading("1500pt"), anyNumberOfTimes},
        {{.Amount = 100, .Rate = 10}, "", anyNumberOfTimes},
        {{.Amount = 100, .MaxDiscount = 2000, .UseLimitPerUser = 2},
         heading("100pt(上限金額2,000pt)"),
         "\n<color=#1E1E1E>・お一人様2回限り</color>"},
        {{.Rate = 10, .UseLimit = 1000},
         heading("10%OFF"),
         "\n<color=#1E1E1E>・先着ご利用可能回数：1000 回</color>\n" + anyNumberOfTimes},
        {{.Rate = 10, .MaxDiscount = 1000, .MinPayment = 3000},
         heading("10%OFF(上限金額1,000pt)"),
         "\n<color=#1E1E1E>・3000pt以上ご購入の場合</color>\n<color=#DE4A4A>"
         "※クーポン対象商品の合計金額が、記載された金額を満たした場合にのみ利用が可能です。</color>" +
             anyNumberOfTimes}};

    Service.Catalogue.CouponNotices = {"first notice", "second notice"};
    // Taken by value, as the cases are const and the coupon is filled in here.
    for (auto [coupon, discount, conditions] : cases) {
        coupon.Id = "c1";
        coupon.Explanation = "explanation";
        coupon.UseCondition = "condition";
        Offer({coupon});
        OpenList();
        // Two notices are offered, but only the first appears in the detail.
        EXPECT_EQ(Expand(), Format("{0}\n\n<size=48><color=#999999>explanation</color></size>\n\n\n"
                                   "{1}\n\n<size=48><color=#1E1E1E>condition</color></size>{2}\n\n\n"
                                   "{3}\n\n<size=48><color=#1E1E1E>first notice</color></size>",
                                   discount, heading("利用条件"), conditions, heading("注意事項")));
        Close("_cancelButton");
    }

    // Without notices from the service the detail ends with a built-in text.
    Service.Catalogue.CouponNotices.clear();
    OpenList();
    EXPECT_THAT(Expand(), EndsWith(">購入手続き完了後の商品内容変更、クーポンの再発行はお受け致しかねます。\n"
                                   "予告なく配布終了する場合があります。</color></size>"));
}

/// The list is open, and every banner's download waits for the test.
struct CouponBannerTest : CouponTest {
    CouponBannerTest() {
        // An empty answer leaves the request in Http->Waiting, while everything else is answered
        // at once. It must be set before the list opens, since that already asks for the banners
        // of c1, c2 and c3.
        Http->Server = [this](const Host::Net::WebRequest& request) {
            const bool isBanner = request.Url.find("/banners/") != std::string::npos;
            return isBanner ? std::nullopt : std::optional(Service.Handle(request));
        };
        OpenList();
    }

    // Counts each request made so far, whether answered or still waiting.
    int Downloads(std::string_view id) const {
        return static_cast<int>(
            std::ranges::count_if(Http->Requests, [id](const auto& request) { return request.Url.ends_with(id); }));
    }

    /// Answers the oldest download of this coupon's banner. Without `bytes` the answer is 404.
    void Deliver(std::string_view id, std::string bytes = {}) {
        // The banner is stored first because Handle makes the answer from the catalogue. It stays
        // there, so a later download of the same coupon needs its own Deliver to change it.
        Service.Catalogue.CouponById(id).Banner = std::move(bytes);
        const auto waiting = std::ranges::find_if(
            Http->Waiting, [id](const auto& exchange) { return exchange.Request.Url.ends_with(id); });
        ASSERT_NE(waiting, Http->Waiting.end());
        Http->Answer(waiting - Http->Waiting.begin(), Service.Handle(waiting->Request));
        RunFrames(2);
    }

    /// Pictures are told apart by their widths.
    static std::string Picture(int width) { return MemoryGraphics::Png(width, 9); }

    // The loading sign is looked at first, so an old picture left beneath it gives a text of its
    // own that no test accepts. An arrived picture is turned back into the bytes for its width,
    // which can be compared with what Deliver was given.
    static std::string Banner(int cell) {
        const auto sprite = Get<Ui::RawImage>(In(cell, "_bannerImage")).Sprite();
        if (Shows(cell, "_loadingBanner")) {
            return sprite ? "loading over a picture" : "loading";
        }
        if (!sprite) {
            return "nothing";
        }
        return sprite == Ui::LoadSprite("KORIN/Texture/banner_error") ? "error" : Picture(sprite.Texture->Width());
    }
};

TEST_F(CouponBannerTest, ABannerIsDownloadedOnceUnlessItFailed) {
    EXPECT_EQ(Banner(0), "loading");
    Deliver("c1", Picture(11));
    Deliver("c2");
    Deliver("c3", "not a picture");
    EXPECT_THAT((Texts{Banner(0), Banner(1), Banner(2)}), ElementsAre(Picture(11), "error", "error"));
    EXPECT_EQ(Graphics->DecodesOnMainThread(Picture(11)), 0);
    EXPECT_EQ(Graphics->DecodesOnMainThread("not a picture"), 0);

    Turn(3);
    EXPECT_EQ(Banner(0), "loading");
    // Back on page 1, c2 and c3 are asked for again because they failed, and c1 is not. Only c2 is
    // answered, so c3 is still loading.
    Turn(2);
    Deliver("c2", Picture(22));
    EXPECT_THAT((Texts{Banner(0), Banner(1), Banner(2)}), ElementsAre(Picture(11), Picture(22), "loading"));
    EXPECT_EQ(Downloads("c1"), 1);
}

TEST_F(CouponBannerTest, ALateBannerIsKeptForItsOwnCoupon) {
    Turn(3);
    // Cells 0 and 1 show c4 and c5 by now. Neither the picture for c1 nor the failure for c2 may
    // appear there, yet c1 has its picture at once when its page returns.
    Deliver("c1", Picture(11));
    Deliver("c2");
    EXPECT_THAT((Texts{Banner(0), Banner(1)}), ElementsAre("loading", "loading"));
    Turn(2);
    EXPECT_EQ(Banner(0), Picture(11));
    Turn(3);
    EXPECT_EQ(Banner(0), "loading");
}

TEST_F(CouponBannerTest, ALateFailureDoesNotReplaceABannerThatHasArrived) {
    SortBy(1); // The same coupons fill the cells, and each asks for its banner again.
    // Two downloads of c1 are waiting. The older one brings the picture, and the 404 that follows
    // must not put the error picture over it.
    Deliver("c1", Picture(11));
    Deliver("c1");
    EXPECT_EQ(Banner(0), Picture(11));
}

TEST_F(CouponBannerTest, ABannerThatOutlivesItsListOrItsPurchaseTouchesNothing) {
    Close("_cancelButton");
    // The list is gone while its three downloads still wait. c1 arrives during the order and c2
    // after the payment, and the count of scene roots shows that the late one adds nothing.
    Deliver("c1", Picture(11));
    ExpectToPay(980, "");

    const auto roots = Host::Scene::Roots().size();
    Deliver("c2", Picture(22));
    EXPECT_EQ(Host::Scene::Roots().size(), roots);
}

} // namespace
} // namespace Testing
