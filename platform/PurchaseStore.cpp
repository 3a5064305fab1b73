/*
 * Gives the store's two failure enums a text form spelled like the enumerators. The returned views
 * point at string literals, so they stay valid for the whole run and callers need not copy them.
 */
#include "platform/PurchaseStore.h"

namespace platform {

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    // No default label stands here, so a compiler that warns about unhandled enumerators can point
    // out a new one.
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            break;
    }
    return "AppNotKnown";
}

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    // Unknown breaks out of the switch to this return, which also answers for a number cast to the
    // enum that matches no enumerator.
    return "Unknown";
}

}  // namespace platform
