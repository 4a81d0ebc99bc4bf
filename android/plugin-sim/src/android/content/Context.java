package android.content;

/**
 * Stand-in for the platform's context on desktop, so that the double's
 * getContext has the signature of the real plug-in's. Nothing is done with
 * it but holding it.
 */
public class Context {
    @Override
    public String toString() {
        return "android.content.Context (desktop stand-in)";
    }
}
