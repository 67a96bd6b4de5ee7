package games.lumio.sdk;

public interface LogoutCallback {
    void onSuccess();

    void onFailure(String message);
}
