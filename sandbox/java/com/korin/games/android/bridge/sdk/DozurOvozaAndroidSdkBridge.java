package com.korin.games.android.bridge.sdk;

import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import storesdk.host.Player;

/** Stands in for the Korin store plug-in. Its player has the credentials that the sandbox service expects. */
public final class DozurOvozaAndroidSdkBridge {
    private static final AtomicInteger lastPayment = new AtomicInteger();
    private static volatile boolean isLoggedIn;

    /** How many init commands came, and the cloud-login token of the last one as it was written there, for tests. */
    public static volatile int initCommands;
    public static volatile String lastCloudLoginToken;

    private DozurOvozaAndroidSdkBridge() {}

    public static String execute(String command) {
        String name = valueOf("sdkCommand|apiName", command);
        if (name.equals("init")) {
            return logIn(command);
        }
        if (name.equals("isInit")) {
            return json("{'isInitialized':" + isLoggedIn + "}");
        }
        if (!isLoggedIn) {
            return error("Not logged in.");
        }
        switch (name) {
            case "ReceiptAuthData":
                return json("{'korinOpenId':'sandbox-open-id','korinAccessToken':'sandbox-access-token'}");
            case "getGamesId":
                return json("{'gamesId':'1001'}");
            case "sendSpendEvent":
                return json("{'success':true}");
            case "menu":
                return json("{'isSuccess':true}");
            case "logout":
                isLoggedIn = false;
                return json("{'Success':true}");
            case "openPayment":
                answerLater(command, "{'response_code':'ok','payment_id':'" + valueOf("paymentId", command) + "'}");
                return json("{'isStartedPaymentView':true}");
            case "payment":
                return response("{'paymentId':'payment-" + lastPayment.incrementAndGet()
                        + "','status':1,'transactionUrl':'https://pages.korin.test/payment'}");
            case "people":
                return response("{'totalResults':1,'items':[{'id':'1001','nickname':'Player'}]}");
            case "thumbnail":
            case "inspection":
                return response("{'entry':[]}");
            case "makeRequest":
                return response("{'rc':200,'body':''}");
            case "ignoreList":
            case "message":
                return response("{}");
            default:
                return error("Unknown command.");
        }
    }

    private static String logIn(String command) {
        Matcher token = Pattern.compile("\"cloudLoginToken\":(null|\"[^\"]*\")").matcher(command);
        lastCloudLoginToken = token.find() ? token.group(1) : null;
        initCommands++;
        if (valueOf("consumerSecret", command).isEmpty()) {
            return error("The consumer secret is missing.");
        }
        if (isLoggedIn) {
            return json("{'isAlreadyInitialized':true}");
        }
        isLoggedIn = true;
        answerLater(command, "{'isInitialized':true}");
        return json("{'isInitializeStarted':true}");
    }

    private static void answerLater(String command, String message) {
        String object = valueOf("gameObject", command);
        String method = valueOf("methodName", command);
        new Thread(() -> Player.sendMessage(object, method, json(message)), "korin").start();
    }

    // Commands are not strict JSON, and only a few of their texts matter here.
    private static String valueOf(String key, String command) {
        Matcher match = Pattern.compile("\"(?:" + key + ")\":\"([^\"]*)\"").matcher(command);
        return match.find() ? match.group(1) : "";
    }

    private static String response(String body) {
        return json("{'httpStatus':200,'hasBody':true,'response':" + body + "}");
    }

    private static String error(String message) {
        return json("{'error':{'message':'" + message + "'}}");
    }

    private static String json(String singleQuoted) {
        return singleQuoted.replace('\'', '"');
    }
}
