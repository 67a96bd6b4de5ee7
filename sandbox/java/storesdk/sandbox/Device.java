package storesdk.sandbox;

import android.app.Activity;
import storesdk.host.Player;

/** Does what a device does before the game's native code runs. */
public final class Device {
    private Device() {}

    public static void launch() {
        Player.currentActivity = new Activity();
    }
}
