package android.os;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

public final class Bundle {
    private final Map<String, String> texts = new ConcurrentHashMap<>();

    public void putString(String key, String value) {
        texts.put(key, value);
    }

    public String getString(String key) {
        return texts.get(key);
    }
}
