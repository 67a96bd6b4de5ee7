package games.lumio.sdk;

public interface LoginCallback {
    void onSuccess(String token, boolean isNewUser);

    void onFailure(String message);
}
