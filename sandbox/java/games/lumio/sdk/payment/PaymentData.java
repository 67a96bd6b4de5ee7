package games.lumio.sdk.payment;

public final class PaymentData {
    public final String orderId;
    public final String callbackUrl;
    public final String message;
    public final PaymentItem item;
    public final String currency;

    public PaymentData(String orderId, String callbackUrl, String message, PaymentItem item, String currency) {
        this.orderId = orderId;
        this.callbackUrl = callbackUrl;
        this.message = message;
        this.item = item;
        this.currency = currency;
    }
}
