package storesdk.host;

import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Reaches classes and their members by name, for the native side. A null target means the static members. */
final class Members {
    private Members() {}

    static Class<?> findClass(ClassLoader loader, String name) throws ClassNotFoundException {
        try {
            return Class.forName(name, true, loader);
        } catch (ClassNotFoundException error) {
            throw new ClassNotFoundException("There is no class " + name, error);
        }
    }

    static Object construct(Class<?> type, Object[] arguments) throws ReflectiveOperationException {
        List<Constructor<?>> candidates = Arrays.asList(type.getConstructors());
        return Overloads.choose("new " + type.getName(), candidates, arguments).newInstance(arguments);
    }

    static Object call(Class<?> type, Object target, String name, Object[] arguments)
            throws ReflectiveOperationException {
        List<Method> candidates = new ArrayList<>();
        for (Method method : type.getMethods()) {
            if (method.getName().equals(name) && (target != null || Modifier.isStatic(method.getModifiers()))) {
                candidates.add(method);
            }
        }
        Method chosen = Overloads.choose(type.getName() + "." + name, candidates, arguments);
        Method callable = isPublic(chosen.getDeclaringClass()) ? chosen : publicDeclaration(type, chosen);
        if (callable == null) {
            chosen.setAccessible(true);
            callable = chosen;
        }
        return callable.invoke(target, arguments);
    }

    /** Like JNI, this also reads a field that is not public. */
    static Object get(Class<?> type, Object target, String name) throws ReflectiveOperationException {
        Field field = findField(type, name);
        if (field == null || (target == null && !Modifier.isStatic(field.getModifiers()))) {
            throw new NoSuchFieldException("There is no field " + type.getName() + "." + name);
        }
        if (!Modifier.isPublic(field.getModifiers()) || !isPublic(field.getDeclaringClass())) {
            field.setAccessible(true);
        }
        return field.get(target);
    }

    static String messageOf(Throwable error) {
        boolean isWrapper = error instanceof InvocationTargetException || error instanceof ExceptionInInitializerError;
        if (isWrapper && error.getCause() != null) {
            return messageOf(error.getCause());
        }
        return error.getMessage() != null ? error.getMessage() : error.toString();
    }

    private static Field findField(Class<?> type, String name) {
        List<Field> fields = new ArrayList<>(Arrays.asList(type.getFields()));
        for (Class<?> owner = type; owner != null; owner = owner.getSuperclass()) {
            fields.addAll(Arrays.asList(owner.getDeclaredFields()));
        }
        for (Field field : fields) {
            if (field.getName().equals(name)) {
                return field;
            }
        }
        return null;
    }

    /** Reflection refuses a method of a hidden class, but not the same method of a public type above it. */
    private static Method publicDeclaration(Class<?> type, Method method) {
        List<Class<?>> types = new ArrayList<>();
        types.add(type);
        for (int index = 0; index < types.size(); ++index) {
            Class<?> owner = types.get(index);
            for (Method declared : owner.getMethods()) {
                if (isPublic(declared.getDeclaringClass())
                        && declared.getName().equals(method.getName())
                        && Arrays.equals(declared.getParameterTypes(), method.getParameterTypes())) {
                    return declared;
                }
            }
            types.addAll(Arrays.asList(owner.getInterfaces()));
            if (owner.getSuperclass() != null) {
                types.add(owner.getSuperclass());
            }
        }
        return null;
    }

    private static boolean isPublic(Class<?> type) {
        return Modifier.isPublic(type.getModifiers());
    }
}
