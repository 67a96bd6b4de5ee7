package android.content;

import android.os.Bundle;

public final class Intent {
    private final Bundle extras = new Bundle();

    public boolean hasExtra(String key) {
        return extras.getString(key) != null;
    }

    public Bundle getExtras() {
        return extras;
    }
}
