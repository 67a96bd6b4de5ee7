package storesdk.host;

import java.lang.ref.PhantomReference;
import java.lang.ref.Reference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** Passes the calls on a proxy to the native handler with the same id. */
final class ProxyHandler implements InvocationHandler {
    private static final ReferenceQueue<ProxyHandler> collected = new ReferenceQueue<>();
    private static final Map<Reference<?>, Long> ids = new ConcurrentHashMap<>();

    private final long id;

    private ProxyHandler(long id) {
        this.id = id;
    }

    static Object newProxy(Class<?> type, long id) {
        releaseCollected();
        ProxyHandler handler = new ProxyHandler(id);
        Object proxy = Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, handler);
        ids.put(new PhantomReference<>(handler, collected), id);
        return proxy;
    }

    // Sweeping when a proxy is made bounds the native handlers without a thread of its own.
    private static void releaseCollected() {
        for (Reference<?> gone = collected.poll(); gone != null; gone = collected.poll()) {
            release(ids.remove(gone));
        }
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] arguments) {
        if (method.getDeclaringClass() != Object.class) {
            return dispatch(id, method.getName(), arguments == null ? new Object[0] : arguments);
        }
        switch (method.getName()) {
            case "equals":
                return proxy == arguments[0];
            case "hashCode":
                return System.identityHashCode(proxy);
            default:
                return "NativeProxy#" + id;
        }
    }

    // Not static, so that this handler cannot be collected while its call is on the way.
    private native Object dispatch(long id, String method, Object[] arguments);

    private static native void release(long id);
}
