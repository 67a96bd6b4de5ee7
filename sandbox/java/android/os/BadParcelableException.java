package android.os;

public class BadParcelableException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public BadParcelableException(String message) {
        super(message);
    }
}
