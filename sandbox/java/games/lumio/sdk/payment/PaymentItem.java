package games.lumio.sdk.payment;

public final class PaymentItem {
    public final String itemId;
    public final String itemName;
    public final double unitPrice;
    public final int quantity;
    public final String imageUrl;
    public final String description;

    public PaymentItem(
            String itemId, String itemName, double unitPrice, int quantity, String imageUrl, String description) {
        this.itemId = itemId;
        this.itemName = itemName;
        this.unitPrice = unitPrice;
        this.quantity = quantity;
        this.imageUrl = imageUrl;
        this.description = description;
    }
}
