package android.widget;

import android.app.Activity;

public final class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    /** The duration and text of the toast that was shown last, for tests. */
    public static volatile String lastShown;

    private final String description;

    private Toast(String description) {
        this.description = description;
    }

    public static Toast makeText(Activity context, CharSequence text, int duration) {
        return new Toast(duration + ":" + text);
    }

    public void show() {
        lastShown = description;
    }
}
