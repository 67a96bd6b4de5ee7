package android.os;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

public final class Bundle {
    private final Map<String, String> texts = new ConcurrentHashMap<>();
    private final String unknownClass;

    public Bundle() {
        this(null);
    }

    private Bundle(String unknownClass) {
        this.unknownClass = unknownClass;
    }

    /**
     * Extras as another app may send them: they name a class that this process does not have, so that every read of
     * them throws, as it does on a device.
     */
    public static Bundle naming(String unknownClass) {
        return new Bundle(unknownClass);
    }

    public void putString(String key, String value) {
        texts.put(key, value);
    }

    public String getString(String key) {
        if (unknownClass != null) {
            throw new BadParcelableException("ClassNotFoundException when unmarshalling: " + unknownClass);
        }
        return texts.get(key);
    }
}
