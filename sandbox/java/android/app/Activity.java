package android.app;

import android.content.Intent;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;

/** As much of an activity as the libraries call. */
public class Activity {
    private static final String UI_THREAD = "ui";
    private static final Executor uiThread = Executors.newSingleThreadExecutor(task -> new Thread(task, UI_THREAD));

    private volatile Intent intent = new Intent();

    public Intent getIntent() {
        return intent;
    }

    public void setIntent(Intent replacement) {
        intent = replacement;
    }

    public final void runOnUiThread(Runnable task) {
        if (Thread.currentThread().getName().equals(UI_THREAD)) {
            task.run();
        } else {
            uiThread.execute(task);
        }
    }
}
