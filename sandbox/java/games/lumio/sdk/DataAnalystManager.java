package games.lumio.sdk;

import storesdk.sandbox.LumioPlatform;

public final class DataAnalystManager {
    private final LumioPlatform platform;

    DataAnalystManager(LumioPlatform platform) {
        this.platform = platform;
    }

    public void completedRegistrationEvent() {
        platform.record("registration");
    }

    public void loginEvent() {
        platform.record("login");
    }

    public void stepCompletionEvent(String stepId, String stepName, boolean isSuccess) {
        platform.record("step " + stepId + " " + stepName + " " + isSuccess);
    }

    public void tutorialCompletionEvent(String tutorialId, String tutorialName) {
        platform.record("tutorial " + tutorialId + " " + tutorialName);
    }

    public void levelAchievedEvent(int level, int score) {
        platform.record("level " + level + " " + score);
    }
}
