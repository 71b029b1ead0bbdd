# A local FTP server for the transport tests: serves one folder on the loopback address, on a free
# port that it prints first. User and password come from the environment, never the command line.
# KVL_FTP_EXTRA ("|"-separated) adds names to every listing, as a hostile server would;
# KVL_FTP_TRAZA names a file that receives the command opening each data connection;
# KVL_FTP_PERMISOS gives the user pyftpdlib's rights letters instead of every right.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

raiz = sys.argv[1]
extra = [n for n in os.environ.get("KVL_FTP_EXTRA", "").split("|") if n]


class Carpeta(AbstractedFS):
    def listdir(self, path):
        return super().listdir(path) + extra


autorizador = DummyAuthorizer()
autorizador.add_user(os.environ["KVL_FTP_USUARIO"], os.environ["KVL_FTP_CLAVE"], raiz,
                     perm=os.environ.get("KVL_FTP_PERMISOS") or "elradfmwMT")


traza = os.environ.get("KVL_FTP_TRAZA", "")


def anota(orden):
    if traza:
        with open(traza, "a") as f:
            f.write(orden + "\n")


class Manejador(FTPHandler):
    authorizer = autorizador
    abstracted_fs = Carpeta


def anotada(orden):
    original = getattr(FTPHandler, "ftp_" + orden)

    def atiende(self, line):
        anota(orden)
        return original(self, line)

    return atiende


for orden in ("PORT", "EPRT", "PASV", "EPSV"):
    setattr(Manejador, "ftp_" + orden, anotada(orden))


servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
