#!/usr/bin/python3
"""A loopback FTP server for the tests (pyftpdlib), with hooks that make it misbehave on purpose.

Prints "PORT <n>" once it listens on 127.0.0.1 (port chosen by the system) and serves until it is
killed, or until --lifetime seconds have passed so that a crashed test never leaves it behind.
"""
import argparse
import os
import sys
import threading
import time

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("NOPYFTPDLIB", flush=True)
    sys.exit(3)

ap = argparse.ArgumentParser()
ap.add_argument("--root", required=True)
ap.add_argument("--user", default="dorvik")
ap.add_argument("--password", default="pavex")
ap.add_argument("--certfile", help="serve explicit TLS with a self-signed certificate written here")
ap.add_argument("--readonly", action="store_true", help="refuse every STOR")
ap.add_argument("--drop-after", type=int, default=-1, help="close a STOR data connection after N bytes")
ap.add_argument("--drop-count", type=int, default=-1, help="drop only the first K STORs (-1: all)")
ap.add_argument("--stall-stor", action="store_true", help="stop reading STOR data")
ap.add_argument("--sleep-after", type=int, default=-1,
                help="after N bytes of a STOR the whole server sleeps (control connection too)")
ap.add_argument("--auth-delay", type=float, default=0.1, help="seconds before a refused login is answered")
ap.add_argument("--log", help="append the commands received here")
ap.add_argument("--lifetime", type=int, default=600)
a = ap.parse_args()

state = {"drops": 0}


def log(line):
    if a.log:
        with open(a.log, "a", encoding="utf-8") as f:
            f.write(line + "\n")


class Dtp(DTPHandler):
    def handle_read(self):
        if a.stall_stor and self.receive:
            return
        if a.sleep_after >= 0 and self.receive and self.tot_bytes_received >= a.sleep_after:
            time.sleep(a.lifetime)
        if not hasattr(self, "_drop"):
            self._drop = (self.receive and a.drop_after >= 0
                          and (a.drop_count < 0 or state["drops"] < a.drop_count))
            state["drops"] += self._drop
        if not self._drop:
            return super().handle_read()
        # Keep the first --drop-after bytes, then close the data connection as a broken one.
        try:
            chunk = self.recv(self.ac_in_buffer_size)
        except Exception:
            return
        keep = max(0, a.drop_after - self.tot_bytes_received)
        self.file_obj.write(chunk[:keep])
        self.tot_bytes_received += len(chunk)
        if self.tot_bytes_received >= a.drop_after or not chunk:
            self._resp = ("426 Connection closed; transfer aborted.", lambda *x: None)
            self.close()

    handle_read_event = handle_read

    def readable(self):
        if a.stall_stor and self.receive:
            return False
        return super().readable()


def base_handler():
    if not a.certfile:
        return FTPHandler
    from OpenSSL import crypto
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
    ])
    cert.sign(key, "sha256")
    with open(a.certfile, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))

    class TlsDtp(TLS_DTPHandler, Dtp):
        # curl starts a data connection's TLS before it names the transfer; pyftpdlib would
        # close such a connection as idle, so it is kept while the handshake runs and after.
        def readable(self):
            if self._ssl_requested and not self._initialized:
                return self._ssl_accepting or self._ssl_want_read
            return super().readable()

    from OpenSSL import SSL

    # A session id context lets the client resume the control connection's session on the
    # data connections, as curl does.
    ctx = SSL.Context(SSL.SSLv23_METHOD)
    ctx.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3)
    ctx.use_certificate_chain_file(a.certfile)
    ctx.use_privatekey_file(a.certfile)
    ctx.set_session_id(b"calendra-tests")
    TLS_FTPHandler.ssl_context = ctx
    TLS_FTPHandler.dtp_handler = TlsDtp
    return TLS_FTPHandler


Base = base_handler()


class Handler(Base):
    def pre_process_command(self, line, cmd, arg):
        secure = getattr(self, "_ssl_established", False)
        log("%s %s" % (cmd, "secure" if secure else "clear") if cmd == "PASS" else line)
        return super().pre_process_command(line, cmd, arg)


if not a.certfile:
    Handler.dtp_handler = Dtp
auth = DummyAuthorizer()
auth.add_user(a.user, a.password, a.root, perm="elr" if a.readonly else "elradfmw")
Handler.authorizer = auth
Handler.passive_ports = None
Handler.timeout = 120
Handler.auth_failed_timeout = a.auth_delay
server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
threading.Timer(a.lifetime, lambda: os._exit(0)).start()
server.serve_forever(handle_exit=False)
