package android.content;

import android.os.Bundle;

public final class Intent {
    private volatile Bundle extras = new Bundle();

    public boolean hasExtra(String key) {
        return extras.getString(key) != null;
    }

    public Bundle getExtras() {
        return extras;
    }

    public Intent replaceExtras(Bundle replacement) {
        extras = replacement;
        return this;
    }
}
