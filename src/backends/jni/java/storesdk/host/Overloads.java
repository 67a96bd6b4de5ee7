package storesdk.host;

import java.lang.reflect.Executable;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Chooses among overloads much as the compiler would. A boxed argument counts as its primitive. */
final class Overloads {
    // The numbers come first, each before those it widens to.
    private static final List<Class<?>> PRIMITIVES = Arrays.asList(
            byte.class, short.class, int.class, long.class, float.class, double.class, char.class, boolean.class);
    private static final List<Class<?>> BOXES = Arrays.asList(
            Byte.class, Short.class, Integer.class, Long.class, Float.class, Double.class, Character.class,
            Boolean.class);

    private Overloads() {}

    /** The candidate that takes the arguments and is at least as specific as every other that does. */
    static <T extends Executable> T choose(String name, List<T> candidates, Object[] arguments)
            throws NoSuchMethodException {
        Class<?>[] given = typesOf(arguments);
        List<T> fitting = new ArrayList<>(candidates);
        fitting.removeIf(candidate -> !fit(given, candidate.getParameterTypes()));
        for (T best : fitting) {
            if (fitting.stream().allMatch(other -> fit(best.getParameterTypes(), other.getParameterTypes()))) {
                return best;
            }
        }
        String problem = fitting.isEmpty() ? "There is no " : "There is more than one ";
        throw new NoSuchMethodException(problem + name + " that takes " + Arrays.toString(given));
    }

    /** The type of a null argument is null. */
    private static Class<?>[] typesOf(Object[] arguments) {
        Class<?>[] types = new Class<?>[arguments.length];
        for (int index = 0; index < types.length; ++index) {
            Class<?> type = arguments[index] == null ? null : arguments[index].getClass();
            types[index] = BOXES.contains(type) ? PRIMITIVES.get(BOXES.indexOf(type)) : type;
        }
        return types;
    }

    private static boolean fit(Class<?>[] from, Class<?>[] to) {
        boolean fits = from.length == to.length;
        for (int index = 0; fits && index < from.length; ++index) {
            fits = converts(from[index], to[index]);
        }
        return fits;
    }

    private static boolean converts(Class<?> from, Class<?> to) {
        if (from == null) {
            return !to.isPrimitive();
        }
        if (!from.isPrimitive()) {
            return to.isAssignableFrom(from);
        }
        if (!to.isPrimitive()) {
            return to.isAssignableFrom(BOXES.get(PRIMITIVES.indexOf(from)));
        }
        int rank = PRIMITIVES.indexOf(from == char.class ? short.class : from);
        return from == to || (rank < PRIMITIVES.indexOf(to) && to != char.class && to != boolean.class);
    }
}
