package games.lumio.sdk;

public final class LumioSDKParameterData {
    public final String merchantId;
    public final String serviceId;
    public final String environment;
    public final String languageCode;
    public final boolean hideLogo;

    public LumioSDKParameterData(
            String merchantId, String serviceId, String environment, String languageCode, boolean hideLogo) {
        this.merchantId = merchantId;
        this.serviceId = serviceId;
        this.environment = environment;
        this.languageCode = languageCode;
        this.hideLogo = hideLogo;
    }
}
