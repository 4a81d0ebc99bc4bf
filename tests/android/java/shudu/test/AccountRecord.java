package shudu.test;

/** Shaped like the Xiaomi game SDK's account object: the fields the game reads. */
public final class AccountRecord {
    public long uid;
    public String sessionId;
    public String nikename;

    public AccountRecord(long uid, String sessionId, String nikename) {
        this.uid = uid;
        this.sessionId = sessionId;
        this.nikename = nikename;
    }
}
