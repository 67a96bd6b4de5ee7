package games.lumio.sdk;

import android.app.Activity;
import games.lumio.sdk.payment.PaymentData;
import java.util.Objects;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;
import storesdk.sandbox.LumioPlatform;

/** Stands in for the platform's native SDK. It shows no login page, and answers from threads of its own. */
public final class LumioSDK {
    private static final Executor threads = Executors.newCachedThreadPool();

    private final LumioPlatform platform = LumioPlatform.current();

    public LumioSDK(Activity activity, LumioSDKParameterData parameters) {
        Objects.requireNonNull(activity, "The SDK needs an activity.");
        Objects.requireNonNull(parameters.merchantId, "The SDK needs a merchant id.");
        Objects.requireNonNull(parameters.serviceId, "The SDK needs a service id.");
    }

    public void login(LoginCallback callback) {
        threads.execute(() -> {
            boolean isNewUser = platform.register();
            callback.onSuccess(platform.logIn(), isNewUser);
        });
    }

    public void logout(LogoutCallback callback) {
        threads.execute(() -> {
            if (platform.logOut()) {
                callback.onSuccess();
            } else {
                callback.onFailure("Nobody is logged in.");
            }
        });
    }

    public void validate(String token, HttpCallback callback) {
        threads.execute(() -> callback.onCallback(new HttpCallback.Result(platform.validate(token))));
    }

    public void pay(PaymentData data, String token, HttpCallback callback) {
        threads.execute(() -> {
            String answer = platform.createPayment(data, token);
            if (answer != null) {
                callback.onCallback(new HttpCallback.Result(answer));
            }
        });
    }

    public void openPaymentURL(String url, String paymentId) {
        platform.openPage(url, paymentId);
    }

    public DataAnalystManager getDataAnalystManager() {
        return new DataAnalystManager(platform);
    }
}
