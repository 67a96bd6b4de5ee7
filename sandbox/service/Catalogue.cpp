#include "sandbox/service/Catalogue.h"

#include <host/core/Errors.h>
#include <host/core/Format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Sandbox {
namespace {

template <class Entry>
Entry& Require(std::vector<Entry>& entries, std::string_view id) {
    if (auto* entry = FindById(entries, id)) {
        return *entry;
    }
    throw Host::ArgumentError(Host::Format("The catalogue has no {0}.", id));
}

/// A ticket with a percent sign on a ground of the coupon's own colour, as a PNG image. Each lies in a file named after
/// its coupon, read once.
const std::string& Banner(const std::string& coupon) {
    static const auto banners = [] {
        std::map<std::string, std::string> read;
        for (const auto& entry : std::filesystem::directory_iterator(SANDBOX_BANNER_DIR)) {
            const std::ifstream file(entry.path(), std::ios::binary);
            read[entry.path().stem().string()] = (std::ostringstream() << file.rdbuf()).str();
        }
        return read;
    }();
    const auto found = banners.find(coupon);
    if (found == banners.end()) {
        throw Host::ArgumentError(Host::Format("The sandbox has no banner for {0}.", coupon));
    }
    return found->second;
}

std::vector<Coupon> DemoCoupons() {
    return {{.Id = "welcome",
             .Title = "はじめてのお買い物 100ptOFF",
             .Amount = 100,
             .UseLimitPerUser = 1,
             .AcquiredAt = "2024/01/05 10:00",
             .Labels = {{"初回限定"}},
             .Explanation = "はじめてのお買い物にお使いいただけるクーポンです。",
             .UseCondition = "すべてのアイテムが対象です。",
             .Banner = Banner("welcome")},
            {.Id = "rate_20",
             .Title = "感謝祭 20%OFF",
             .Rate = 20,
             .MaxDiscount = 500,
             .UseLimit = 1000,
             .AcquiredAt = "2024/01/20 10:00",
             .UseEndAt = "2035/03/31 23:59",
             .Labels = {{"期間限定"}, {"先着順", "2F6FD0"}},
             .Explanation = "日頃のご愛顧に感謝して、アイテムを20%割引でご提供します。",
             .UseCondition = "他のクーポンとは併用できません。",
             .Banner = Banner("rate_20")},
            {.Id = "big_300",
             .Title = "まとめ買い 300ptOFF",
             .Amount = 300,
             .MinPayment = 900,
             .AcquiredAt = "2024/01/10 10:00",
             .UseEndAt = "2035/06/30 23:59",
             .Explanation = "900pt以上のお買い物にお使いいただけます。",
             .UseCondition = "すべてのアイテムが対象です。",
             .Banner = Banner("big_300")},
            {.Id = "small_30",
             .Title = "いつでも 30ptOFF",
             .Amount = 30,
             .Explanation = "何度でもお使いいただけるクーポンです。",
             .UseCondition = "すべてのアイテムが対象です。",
             .Banner = Banner("small_30")},
            {.Id = "expired",
             .Title = "新春セール 50%OFF",
             .Rate = 50,
             .IsAvailable = false,
             .UseEndAt = "2024/01/07 23:59",
             .Explanation = "このクーポンのご利用期間は終了しました。",
             .UseCondition = "セール期間中のお買い物が対象です。",
             .Banner = Banner("expired")}};
}

} // namespace

Item& Catalogue::ItemById(std::string_view id) {
    return Require(Items, id);
}

Plan& Catalogue::PlanById(std::string_view id) {
    return Require(Plans, id);
}

Coupon& Catalogue::CouponById(std::string_view id) {
    return Require(Coupons, id);
}

Catalogue DemoCatalogue() {
    return {.Items = {{"gems_100", "ジェム 100個", 120, "冒険に役立つジェムの小袋です。"},
                      {"gems_550", "ジェム 550個", 600, "おまけ50個付きのお得なセットです。"},
                      {"starter_pack", "冒険者スターターパック", 980, "旅立ちに必要な装備の詰め合わせです。"},
                      {"gems_12000", "ジェム 12,000個", 10000, "おまけ2,000個付きの宝箱です。"}},
            .Plans = {{"pass_trial", "冒険者パス", {480}, Phase{0, "P7D"}, "毎日ジェムが届きます。7日間無料。"},
                      {"pass_intro", "プレミアムパス", {980}, Phase{100}, "すべての特典が使えます。初月割引。"},
                      {"pass_plain", "倉庫拡張パス", {300}, std::nullopt, "倉庫の容量が2倍になります。"}},
            .Coupons = DemoCoupons(),
            .CouponNotices = {"クーポンは1回のお買い物につき1枚までご利用いただけます。"}};
}

} // namespace Sandbox
