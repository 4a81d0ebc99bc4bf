package shudu.test;

/** An object without any of the fields the game looks for. */
public final class Blank {
    public int other = 5;
}
