package storesdk.host;

/** Where the game's Java code and its plug-ins meet the engine. */
public final class Player {
    /** The activity that shows the game. The game sets it before it starts the engine. */
    public static volatile Object currentActivity;

    private Player() {}

    /**
     * Hands a text to a method of a scene object, in a later frame. Any thread may call it once the native port exists.
     * Null counts as empty, and the message is dropped when no engine runs.
     */
    public static native void sendMessage(String object, String method, String text);
}
