#pragma once

#include <host/ui/Dropdown.h>
#include <host/ui/ScrollView.h>
#include <korin/iap/dialogs/coupon/ShowCouponData.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>

#include <map>

namespace Korin::Games::Sdk::Tessera::Ui {

struct ShowCouponListDialogModel {
    /// Absent counts as no coupons.
    std::optional<Api::Version1::Coupon::Model::GetAvailableCouponsModel> AvailableCoupons;
    Host::Action<> OnClickPositiveButton{};
    Host::Action<> OnClickNegativeButton{};
    /// Not read: every dialog takes its logo from `LogoManager`.
    Host::Ui::Sprite LogoImage{};
};

/// Lets the player choose a coupon, three to a page. The choice reaches `CouponListSingleton` only when it is decided.
class ShowCouponListDialog final : public DialogBase<ShowCouponListDialog> {
public:
    static constexpr int COUPON_DISPLAY_MAX = 3;
    static constexpr int PAGE_CHANGE_COUNT = 3;

    /// The pager: hidden; two or three pages; and of a longer list its start, its middle and its last page.
    enum class PageState { None, TypePage1, TypePage2, TypePage3, TypePage4, TypePage5, TypePage6 };

    /// The pager's buttons: first, previous, three page numbers, next, last.
    enum class PageNumber {
        None = -1,
        PageButtonIndex0,
        PageButtonIndex1,
        PageButtonIndex2,
        PageButtonIndex3,
        PageButtonIndex4,
        PageButtonIndex5,
        PageButtonIndex6,
    };

    static std::string Path() { return PathIn(UIConstants::PURCHASE_DIALOG_PREFAB_PATH, "ShowCouponListDialog"); }
    /// The two actions replace those of a dialog that is up already.
    static void Show(const ShowCouponListDialogModel& model);

    static PageState GetPageState(int currentPage, int pageMax);

private:
    friend DialogBase;
    struct State;

    static constexpr Host::Ui::Color COLOR_PATTERN_1{255, 255, 255, 255};
    static constexpr Host::Ui::Color COLOR_PATTERN_2{50, 50, 50, 255};
    static constexpr Host::Ui::Color COLOR_PATTERN_3{153, 153, 153, 255};

    static Host::Ui::ComponentKinds Parts();
    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const ShowCouponListDialogModel& model);
    void WireControls();

    void UpdateCoupon();
    void FillPage();
    void SortDropDownValue();
    void UpdateCouponData();
    void UpdatePaging();
    void ShowPageNumber(int position, int page);
    void UpdateToggleData();
    /// The place in the list of what a cell shows on this page.
    std::int64_t IndexOfCell(int cell) const { return std::int64_t{_pageCount - 1} * _coupondisplayMax + cell; }

    void OnToggleValueChanged(bool isOn);
    void OnDropDownValueChanged(int value);
    void OnPageButton(PageNumber position);
    void OnPageBackButton(PageNumber position);
    void OnPageNextButton(PageNumber position);
    void OnDecideButton() const;
    static void OnCancelButton();

    Host::Ref<Host::Ui::Button> _cancelButton;
    Host::Ref<Host::Ui::Button> _decideButton;
    Host::Ref<Host::Ui::ToggleGroup> _toggleGroup;
    Host::Ref<Host::Ui::Toggle> _unselectToggle;
    Host::Ref<Host::Ui::Label> _couponCount;
    Host::Ref<Host::Ui::Dropdown> _couponSortDropdown;
    Host::Ref<Host::SceneObject> _pageGameObject;
    std::vector<Host::Ref<Host::Ui::Button>> _pageButtons;
    std::vector<Host::Ref<Host::Ui::Label>> _pageTexts;
    int _coupondisplayMax = COUPON_DISPLAY_MAX;
    Host::Ref<Host::Ui::ScrollView> _scrollRect;
    std::vector<Host::Ref<ShowCouponData>> _showCouponData;

    /// The current page, from 1.
    int _pageCount = 1;
    int _pageMax = 0;
    std::int32_t _toggleSelectIndex = CouponListSingleton::NoIndex;
    std::string _selectCouponId;
    CouponNotices _noticeData;
    /// The coupon that each toggle of this page stands for.
    std::map<const Host::Ui::Toggle*, CouponListSingleton::Entry> _toggleList;
    /// The page that each number button leads to.
    std::map<PageNumber, int> _pageList;
    PageState _pageState = PageState::None;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
