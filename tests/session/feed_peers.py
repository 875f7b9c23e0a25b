#!/usr/bin/env python3
"""Stand-in peers for the session checks: a network server and a KISS TNC on loopback ports.

  feed_peers.py net PORT LOG LINE...   a server that answers the login, in the same write, with
                                       a notice and the LINEs, then keeps the connection open
  feed_peers.py kiss PORT LOG LINE...  a KISS TNC that sends each LINE ("SRC>DEST:info") as a UI
                                       frame once the station is connected
Each writes what it receives to LOG, one line per read; it ends after 60 s or when the station
closes the connection.
"""
import socket
import sys
import time


def address(call, last):
    base, _, ssid = call.partition("-")
    out = bytes((ord(c) << 1) for c in base.ljust(6)[:6])
    return out + bytes([0x60 | (int(ssid or 0) << 1) | (1 if last else 0)])


def kiss_frame(line):
    header, _, info = line.partition(":")
    src, _, dest = header.partition(">")
    frame = address(dest, False) + address(src, True) + b"\x03\xf0" + info.encode()
    frame = frame.replace(b"\xdb", b"\xdb\xdd").replace(b"\xc0", b"\xdb\xdc")
    return b"\xc0\x00" + frame + b"\xc0"


def main():
    kind, port, log, lines = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(1)
    server.settimeout(60)
    with open(log, "ab", buffering=0) as out:
        conn, _ = server.accept()
        conn.settimeout(1)
        end = time.time() + 60
        if kind == "kiss":
            time.sleep(0.3)
            conn.sendall(b"".join(kiss_frame(l) for l in lines))
        answered = kind != "net"
        while time.time() < end:
            try:
                data = conn.recv(4096)
            except socket.timeout:
                continue
            if not data:
                break
            out.write(data + b"\n")
            if not answered and b"\n" in data:
                # The login's reply and the stations of the filter area in one write.
                reply = "# logresp unverified, server TEST\r\n" + "".join(l + "\r\n" for l in lines)
                conn.sendall(reply.encode())
                answered = True


if __name__ == "__main__":
    main()
