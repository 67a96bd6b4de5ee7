package storesdk.sandbox;

import android.app.Activity;
import android.content.Intent;
import android.os.Bundle;
import storesdk.host.Player;

/** Does what a device does before the game's native code runs. */
public final class Device {
    private Device() {}

    public static void launch() {
        Player.currentActivity = new Activity();
    }

    /** Another app starts the game with extras that name a class of its own, which this process cannot read. */
    public static void launchFromAnotherApp(String unknownClass) {
        Activity activity = new Activity();
        activity.setIntent(new Intent().replaceExtras(Bundle.naming(unknownClass)));
        Player.currentActivity = activity;
    }
}
