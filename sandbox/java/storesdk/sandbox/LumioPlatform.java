package storesdk.sandbox;

import games.lumio.sdk.payment.PaymentData;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.UUID;

/** The Lumio platform behind the stand-in SDK, with one player. Tests and the example also play its payment page. */
public final class LumioPlatform {
    private static final String PAGE_URL = "https://sandbox.lumio.test/pay/";
    private static final String REFUSAL = "{\"code\":-99,\"message\":\"The token is not valid.\"}";

    private static volatile LumioPlatform current = new LumioPlatform();

    private final Map<String, PaymentData> payments = new HashMap<>();
    private final Set<String> paid = new HashSet<>();
    private final List<String> events = new ArrayList<>();
    private final List<String> pagesAskedFor = new ArrayList<>();
    private boolean isRegistered;
    private String token;
    private String openPaymentId;
    private String pageAddress;
    private boolean losesAnswers;

    public static LumioPlatform current() {
        return current;
    }

    /** Gives the SDK objects made from now on a platform that has never seen the player. */
    public static LumioPlatform startOver() {
        current = new LumioPlatform();
        return current;
    }

    /** Tells whether the player is new. */
    public synchronized boolean register() {
        boolean isNew = !isRegistered;
        isRegistered = true;
        return isNew;
    }

    /** Gives a new token. The one before no longer holds. */
    public synchronized String logIn() {
        token = UUID.randomUUID().toString();
        return token;
    }

    /** Tells whether the player was logged in. */
    public synchronized boolean logOut() {
        boolean wasLoggedIn = token != null;
        token = null;
        return wasLoggedIn;
    }

    public synchronized String validate(String given) {
        return holds(given) ? "{\"code\":0,\"data\":{\"userSn\":\"100042\",\"uuid\":\"sample-player\"}}" : REFUSAL;
    }

    /** The answer to a request for a payment, or null when it is lost. */
    public synchronized String createPayment(PaymentData data, String given) {
        if (!holds(given)) {
            return REFUSAL;
        }
        String id = "PAY-" + (1001 + payments.size());
        payments.put(id, data);
        if (losesAnswers) {
            return null;
        }
        String page = pageAddress != null ? pageAddress : PAGE_URL + id;
        return "{\"code\":1,\"data\":{\"paymentId\":\"" + id + "\",\"paymentStatus\":0,\"orderTime\":"
                + System.currentTimeMillis() + ",\"transactionUrl\":\"" + page + "\"}}";
    }

    /** Names that address, as a platform that was broken into would, as the page of each payment made from now on. */
    public synchronized void givePagesAt(String address) {
        pageAddress = address;
    }

    /** Creates the payments asked for from now on, but never answers. */
    public synchronized void loseAnswers() {
        losesAnswers = true;
    }

    public synchronized void openPage(String url, String paymentId) {
        pagesAskedFor.add(url);
        if (!payments.containsKey(paymentId) || !url.equals(PAGE_URL + paymentId)) {
            throw new IllegalArgumentException("There is no payment page at " + url);
        }
        openPaymentId = paymentId;
    }

    /** The addresses that the SDK was asked to open, with commas between them. */
    public synchronized String pagesAskedFor() {
        return String.join(", ", pagesAskedFor);
    }

    /** The payment whose page covers the game, or null. */
    public synchronized String openPaymentId() {
        return openPaymentId;
    }

    /** The player leaves the page, with or without paying. */
    public synchronized void closePage(boolean pays) {
        if (pays) {
            paid.add(openPaymentId);
        }
        openPaymentId = null;
    }

    public synchronized PaymentData payment(String paymentId) {
        return payments.get(paymentId);
    }

    /** The total as the page shows it. */
    public synchronized String total(String paymentId) {
        PaymentData data = payments.get(paymentId);
        return String.format(Locale.ROOT, "%.2f %s", data.item.unitPrice * data.item.quantity, data.currency);
    }

    public synchronized boolean isPaid(String paymentId) {
        return paid.contains(paymentId);
    }

    public synchronized void record(String event) {
        events.add(event);
    }

    /** The analytics events so far, with commas between them. */
    public synchronized String events() {
        return String.join(", ", events);
    }

    private boolean holds(String given) {
        return token != null && token.equals(given);
    }
}
