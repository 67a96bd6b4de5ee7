/*
 * Maps a menu value to the plug-in's name for it by using the value as an array index.
 */
#include <host/core/Errors.h>
#include <korin/common/Menu.h>

#include <array>

namespace Korin::Games::Sdk {

std::string_view MenuExtension::GetName(Menu menu) {
    static constexpr std::array names{"KORIN_GAMES_STORE",
                                      "POINT_CHARGE",
                                      "MY_GAME",
                                      "COMMUNITY",
                                      "TERM",
                                      "INQUIRY",
                                      "ANNOUNCEMENT",
                                      "KORIN_ACCOUNT_PAGE",
                                      "APPLICATION_UPDATE",
                                      "SUBSCRIPTION_CONTRACT_PAGE",
                                      "LAUREL_RANK_PAGE"};
    // Catches a missing or extra name, but not two swapped ones. It relies on LaurelRankPage
    // staying the last enumerator.
    static_assert(names.size() == static_cast<std::size_t>(Menu::LaurelRankPage) + 1);
    // A negative value becomes a huge unsigned one, so the single comparison below rejects both
    // ends of the range.
    const auto index = static_cast<std::size_t>(menu);
    if (index >= names.size()) {
        throw Host::ArgumentError("There is no menu " + std::to_string(static_cast<std::int32_t>(menu)) + ".");
    }
    return names[index];
}

} // namespace Korin::Games::Sdk
