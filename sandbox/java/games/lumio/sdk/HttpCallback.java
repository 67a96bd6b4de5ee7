package games.lumio.sdk;

public interface HttpCallback {
    void onCallback(Result httpResult);

    final class Result {
        public final int statusCode = 200;
        public final String data;
        public final String exception = null;

        Result(String data) {
            this.data = data;
        }
    }
}
