"""The black-box tests' patch service: the files of a folder over TLS on 127.0.0.1.

    patch_server.py FOLDER CERTIFICATE KEY PORT_FILE REQUEST_LOG LIFETIME_SECONDS

Listens on a free port, which it writes to PORT_FILE once it serves; appends the path of
each request to REQUEST_LOG, one a line; stops by itself after LIFETIME_SECONDS. A path
under "/slow/" serves the file of the rest of the path a byte every 0.4 s: a server that
trickles.
"""
import functools
import http.server
import os
import ssl
import sys
import threading
import time

folder, certificate, key, port_file, request_log, lifetime = sys.argv[1:7]


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        with open(request_log, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        if self.path.startswith("/slow/"):
            self.trickle(os.path.join(folder, self.path[len("/slow/"):]))
            return
        super().do_GET()

    def trickle(self, path):
        try:
            with open(path, "rb") as source:
                body = source.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for i in range(len(body)):
                time.sleep(0.4)
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(float(lifetime), server.shutdown).start()
with open(port_file + ".part", "w", encoding="utf-8") as out:
    out.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
server.serve_forever()
