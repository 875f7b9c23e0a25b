#!/usr/bin/env python3
"""A network server for the gateway session: it takes one station's connection, keeps every
line the station sends in a file, and answers as a server would. Once the station has gated a
frame of Q3AB from its radio (or, with --anyway, two seconds after the login) it sends a message
from a network station to Q3AB, then that station's position.

  gateway_server.py PORT_FILE LINES_FILE [--anyway]
"""
import os
import socket
import sys
import time

port_file, lines_file = sys.argv[1], sys.argv[2]
anyway = "--anyway" in sys.argv[3:]
MESSAGE = b"Q7NET>VEXO,TCPIP*,qAC,T2TEST::Q3AB     :Hello from the net{17\r\n"
POSITION = b"Q7NET>VEXO,TCPIP*,qAC,T2TEST:!4903.50N/07201.75W-net station\r\n"

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
# Written whole, so that the session never reads half a number.
with open(port_file + ".tmp", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
listener.settimeout(30)
peer, _ = listener.accept()
peer.settimeout(0.2)
out = open(lines_file, "w")
pending = b""
logged_in_at = None
sent_message = False
sent_position_at = None
deadline = time.time() + 60
while time.time() < deadline:
    try:
        data = peer.recv(4096)
        if not data:
            break
        pending += data
    except socket.timeout:
        pass
    while b"\n" in pending:
        line, pending = pending.split(b"\n", 1)
        text = line.rstrip(b"\r").decode("latin-1")
        out.write(text + "\n")
        out.flush()
        if text.startswith("user ") and logged_in_at is None:
            logged_in_at = time.time()
            peer.sendall(b"# logresp station verified, server T2TEST\r\n")
        if text.startswith("Q3AB>") and ",qAR," in text and not sent_message:
            peer.sendall(MESSAGE)
            sent_message = True
            sent_position_at = time.time() + 1
    now = time.time()
    if anyway and logged_in_at and not sent_message and now - logged_in_at > 2:
        peer.sendall(MESSAGE)
        sent_message = True
        sent_position_at = now + 1
    if sent_position_at and now > sent_position_at:
        peer.sendall(POSITION)
        sent_position_at = None
    if logged_in_at and int(now * 5) % 50 == 0:
        peer.sendall(b"# keepalive\r\n")
        time.sleep(0.2)
