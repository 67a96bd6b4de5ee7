/*
 * Runs the paged, sortable list from which one coupon is picked. Init loads the service's answer
 * into CouponListSingleton, wires the controls and fills the page; a change of page or sort order
 * then goes through UpdateCoupon, which fills it again. The pick stays in _selectCouponId and
 * _toggleSelectIndex until OnDecideButton writes it to the singleton. The id is what survives a
 * new sort order, since every fill works the index out anew. The button actions sit in a static
 * State and are looked up when pressed.
 */
#include <host/core/Format.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/coupon/ShowCouponDetailData.h>
#include <korin/iap/dialogs/coupon/ShowCouponListDialog.h>

#include <algorithm>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

namespace Kit = Host::Ui;
using Entry = CouponListSingleton::Entry;
using PageState = ShowCouponListDialog::PageState;

constexpr int PageButtonCount = 7;
// Positions 0 and 1 lead back, the PAGE_CHANGE_COUNT numbers start here, and 5 and 6 lead on.
// LayoutOf and WireControls both count on this order.
constexpr int FirstNumberButton = 2;

/// The options of the dropdown.
enum class SortOrder { LargestDiscount, NewestAcquired, SoonestExpiring };

// Usable coupons come first whatever the order, which only ranks coupons within the usable and the
// unusable group. The comparisons are strict, as the sort demands: two equal discounts give false
// both ways.
bool ComesBefore(SortOrder order, const Entry& a, const Entry& b) {
    if (a->IsUsable() != b->IsUsable()) {
        return a->IsUsable();
    }
    switch (order) {
    case SortOrder::LargestDiscount:
        return a->DiscountedAmount > b->DiscountedAmount;
    case SortOrder::NewestAcquired:
        return a->AcquiredAtValue > b->AcquiredAtValue;
    case SortOrder::SoonestExpiring:
        return a->UseEndAtValue < b->UseEndAtValue;
    }
    return a->Index < b->Index;
}

/// Which buttons the pager shows, and the page on the first of its numbers.
struct PagerLayout {
    int FirstButton;
    int LastButton;
    int FirstPage;
};

// With six pages, page 4 gives {0, 6, 3}: the whole row, numbered 3, 4 and 5. Page 6 gives {0, 4,
// 4}, which drops the two forward buttons. At the start the back buttons are dropped, even on page
// 2, since number 1 is in reach there.
PagerLayout LayoutOf(PageState state, int page) {
    switch (state) {
    case PageState::TypePage3:
        return {2, 4, 1};
    case PageState::TypePage4:
        return {2, 6, 1};
    case PageState::TypePage5:
        return {0, 6, page - 1};
    case PageState::TypePage6:
        return {0, 4, page - 2};
    // TypePage1 lands here too, but UpdatePaging hides its whole pager.
    default:
        return {2, 3, 1};
    }
}

} // namespace

struct ShowCouponListDialog::State {
    Host::Action<> _cancelButtonAction;
    Host::Action<> _decideButtonAction;
};

void ShowCouponListDialog::Show(const ShowCouponListDialogModel& model) {
    Host::Static<State>() = {._cancelButtonAction = model.OnClickNegativeButton,
                             ._decideButtonAction = model.OnClickPositiveButton};
    Open(model);
}

Kit::ComponentKinds ShowCouponListDialog::Parts() {
    return {Kit::ComponentKind::Of<ShowCouponData>("ShowCouponData"),
            Kit::ComponentKind::Of<ShowCouponDetailData>("ShowCouponDetailData")};
}

void ShowCouponListDialog::BindFields(Kit::Fields& fields) {
    fields.Required("_cancelButton", _cancelButton);
    fields.Required("_decideButton", _decideButton);
    fields.Required("_toggleGroup", _toggleGroup);
    fields.Required("_unselectToggle", _unselectToggle);
    fields.Required("_couponCount", _couponCount);
    fields.Required("_couponSortDropdown", _couponSortDropdown);
    fields.Required("_pageGameObject", _pageGameObject);
    fields.Required("_pageButtons", _pageButtons, PageButtonCount);
    fields.Required("_pageTexts", _pageTexts, PageButtonCount);
    fields.Required("_scrollRect", _scrollRect);
    // Read before _showCouponData, because this number is how many cells that line asks for. It is
    // the page size as well.
    fields.Optional("_coupondisplayMax", _coupondisplayMax);
    fields.Required("_showCouponData", _showCouponData, _coupondisplayMax);
}

void ShowCouponListDialog::Init(const ShowCouponListDialogModel& model) {
    const Api::Version1::Coupon::Model::GetAvailableCouponsModel none;
    const auto& answer = model.AvailableCoupons ? *model.AvailableCoupons : none;
    auto& coupons = CouponListSingleton::Instance();
    coupons.CreateCouponListData(answer.Coupons);
    // The new entries have no amounts yet, and the chosen coupon may have stopped being usable.
    coupons.Select(coupons.Selection());
    _toggleSelectIndex = coupons.GetSelectToggleIndex();
    _selectCouponId = coupons.GetSelectCouponId();

    _noticeData = answer.Notice;
    // Rounds up without adding a page to an exact fit: with three to a page, 6 coupons give 5 / 3
    // + 1 = 2 and 7 give 6 / 3 + 1 = 3.
    _pageMax = answer.Total > 0 ? (answer.Total - 1) / _coupondisplayMax + 1 : 0;
    WireControls();
    _couponCount->SetText(Host::Format("全{0}件", answer.Total));

    FillPage();
    // FillPage has just worked out the index. With three cells, index 2 is on this page, so a
    // toggle is on and the group may insist on one; index 3 is on page 2, and the group must stay
    // free to have none.
    if (_toggleSelectIndex < _coupondisplayMax) {
        _toggleGroup->SetAllowsAllOff(false);
    }
}

void ShowCouponListDialog::WireControls() {
    SetAction(*_cancelButton, OnCancelButton);
    SetAction(*_decideButton, Guard([this] { OnDecideButton(); }));
    _couponSortDropdown->OnValueChanged.Clear();
    _couponSortDropdown->OnValueChanged.Add(Guard([this](int value) { OnDropDownValueChanged(value); }));

    // It joins the group so that it can be the active toggle. Having no entry in _toggleList, it
    // then counts as no coupon.
    _unselectToggle->SetGroup(_toggleGroup.Get());
    for (const auto& toggle : Kit::FindAll<Kit::Toggle>(_toggleGroup->Object())) {
        toggle->OnValueChanged.Clear();
        toggle->OnValueChanged.Add(Guard([this](bool isOn) { OnToggleValueChanged(isOn); }));
    }
    for (int position = 0; position < PageButtonCount; ++position) {
        const auto turn = position < FirstNumberButton                       ? &ShowCouponListDialog::OnPageBackButton
                          : position < FirstNumberButton + PAGE_CHANGE_COUNT ? &ShowCouponListDialog::OnPageButton
                                                                             : &ShowCouponListDialog::OnPageNextButton;
        SetAction(*_pageButtons[position], Guard([this, turn, position] { (this->*turn)(PageNumber{position}); }));
    }
}

void ShowCouponListDialog::UpdateCoupon() {
    FillPage();
    _scrollRect->ScrollToTop();
    _toggleGroup->SetAllowsAllOff(false);
}

// SortDropDownValue has to run first, as it gives the entries their positions and renews
// _toggleSelectIndex; UpdateToggleData comes last, to compare that index with the refilled cells.
void ShowCouponListDialog::FillPage() {
    _toggleList.clear();
    _pageList.clear();
    _toggleGroup->SetAllowsAllOff(true); // The chosen coupon may be on another page.
    SortDropDownValue();
    UpdateCouponData();
    UpdatePaging();
    UpdateToggleData();
}

void ShowCouponListDialog::SortDropDownValue() {
    const auto& coupons = CouponListSingleton::Instance();
    // Coupons that compare equal keep the order of the list. Each carries its place in the list, since the stable sort
    // of this standard library leans on a deprecated buffer.
    std::vector<std::pair<Entry, std::size_t>> sorted;
    for (const auto& [id, entry] : coupons.GetCouponList()) {
        sorted.emplace_back(entry, sorted.size());
    }
    // The dropdown's options must stand in the order of SortOrder: value 0 sorts by discount, 1 by
    // time acquired, 2 by end of use.
    const SortOrder order{_couponSortDropdown->Value()};
    std::ranges::sort(sorted, [order](const auto& a, const auto& b) {
        if (ComesBefore(order, a.first, b.first)) {
            return true;
        }
        return !ComesBefore(order, b.first, a.first) && a.second < b.second;
    });

    for (std::int32_t index = 0; const auto& [entry, place] : sorted) {
        entry->SetDropDownSortValue(index++);
        entry->SetIsSelectCoupon(entry->CouponId == _selectCouponId);
    }
    // Read only after the loop has marked the chosen entry and moved it: a coupon picked at 1 may
    // be at 5 in the new order.
    _toggleSelectIndex = coupons.GetSelectCouponIndex();
}

// With 7 coupons, page 3 looks up 6, 7 and 8: the first cell is filled and the other two are
// hidden. The cells are reused from page to page, so _toggleList must be renewed to match a toggle
// with its present coupon.
void ShowCouponListDialog::UpdateCouponData() {
    for (int position = 0; const auto& cell : _showCouponData) {
        // The service's total may promise more coupons than it sent.
        const auto entry = CouponListSingleton::Instance().FindCouponListData(IndexOfCell(position++));
        cell->Object().SetActive(entry != nullptr);
        if (entry) {
            cell->Show(entry, _noticeData, *_toggleGroup);
            _toggleList[&cell->CouponToggle()] = entry;
        }
    }
}

// Of five pages, 1 and 2 give TypePage4, 3 and 4 give TypePage5, and 5 gives TypePage6.
PageState ShowCouponListDialog::GetPageState(int currentPage, int pageMax) {
    if (pageMax <= PAGE_CHANGE_COUNT) {
        return pageMax == 1 ? PageState::TypePage1 : pageMax == 3 ? PageState::TypePage3 : PageState::TypePage2;
    }
    if (currentPage == pageMax) {
        return PageState::TypePage6;
    }
    return currentPage <= 2 ? PageState::TypePage4 : PageState::TypePage5;
}

void ShowCouponListDialog::UpdatePaging() {
    _pageState = GetPageState(_pageCount, _pageMax);
    _pageGameObject->SetActive(_pageState != PageState::TypePage1);

    const auto layout = LayoutOf(_pageState, _pageCount);
    for (int position = 0; position < PageButtonCount; ++position) {
        _pageButtons[position]->Object().SetActive(layout.FirstButton <= position && position <= layout.LastButton);
    }
    for (int number = 0; number < PAGE_CHANGE_COUNT; ++number) {
        ShowPageNumber(FirstNumberButton + number, layout.FirstPage + number);
    }
}

void ShowCouponListDialog::ShowPageNumber(int position, int page) {
    const bool isCurrent = page == _pageCount;
    _pageList[PageNumber{position}] = page;
    _pageTexts[position]->SetText(std::to_string(page));
    _pageTexts[position]->SetColor(isCurrent ? COLOR_PATTERN_1 : COLOR_PATTERN_2);
    _pageButtons[position]->Background().SetColor(isCurrent ? COLOR_PATTERN_3 : COLOR_PATTERN_1);
    _pageButtons[position]->SetEnabled(!isCurrent);
}

// If the chosen index is 4, page 2 compares it with 3, 4 and 5 and turns its second cell on. Page
// 1 compares it with 0, 1 and 2, so no toggle is on there, which FillPage has allowed.
void ShowCouponListDialog::UpdateToggleData() {
    _unselectToggle->SetOn(_toggleSelectIndex == CouponListSingleton::NoIndex);
    for (int position = 0; const auto& cell : _showCouponData) {
        cell->SetSelected(IndexOfCell(position++) == _toggleSelectIndex);
    }
}

void ShowCouponListDialog::OnToggleValueChanged(bool isOn) {
    const auto* toggle = _toggleGroup->ActiveToggle();
    // Toggles also go off when a page without the chosen coupon is filled, and that must leave the
    // choice as it is.
    if (!isOn || !toggle) {
        return;
    }
    const auto chosen = _toggleList.find(toggle);
    _toggleSelectIndex = chosen != _toggleList.end() ? chosen->second->Index : CouponListSingleton::NoIndex;
    _selectCouponId = chosen != _toggleList.end() ? chosen->second->CouponId : "";
    _toggleGroup->SetAllowsAllOff(false);
}

void ShowCouponListDialog::OnDropDownValueChanged(int /*value*/) {
    _pageCount = 1;
    UpdateCoupon();
}

void ShowCouponListDialog::OnPageButton(PageNumber position) {
    _pageCount = _pageList.at(position);
    UpdateCoupon();
}

void ShowCouponListDialog::OnPageBackButton(PageNumber position) {
    _pageCount = position == PageNumber::PageButtonIndex0 ? 1 : std::max(_pageCount - 1, 1);
    UpdateCoupon();
}

void ShowCouponListDialog::OnPageNextButton(PageNumber position) {
    _pageCount = position == PageNumber::PageButtonIndex5 ? std::min(_pageCount + 1, _pageMax) : _pageMax;
    UpdateCoupon();
}

void ShowCouponListDialog::OnDecideButton() const {
    auto& coupons = CouponListSingleton::Instance();
    // Stored before the action is called, so that the action finds the new choice in the
    // singleton.
    coupons.Select(coupons.FindCouponListData(_toggleSelectIndex));
    coupons.SetSelectToggleIndex(_toggleSelectIndex);
    Host::CallIfSet(Host::Static<State>()._decideButtonAction);
}

void ShowCouponListDialog::OnCancelButton() {
    Host::CallIfSet(Host::Static<State>()._cancelButtonAction);
}

} // namespace Korin::Games::Sdk::Tessera::Ui
