#include <korin/api/v2/Credit.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Credit {

CheckCreditAvailability::CheckCreditAvailability()
    : TesseraApi({Method::GET, "/v2/credits/has", EventKind::CHECK_CREDIT_AVAILABILITY,
                  ErrorKind::CHECK_CREDIT_AVAILABILITY_API_ERROR}) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Credit
