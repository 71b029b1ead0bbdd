# A local FTP server for the transport tests: serves one folder on the loopback address, on a free
# port that it prints first. User and password come from the environment, never the command line.
# KVL_FTP_EXTRA ("|"-separated) adds names to every listing, as a hostile server would;
# KVL_FTP_TRAZA names a file that receives the command opening each data connection, and AUTH and
# PROT when the client asks for TLS;
# KVL_FTP_PERMISOS gives the user pyftpdlib's rights letters instead of every right;
# KVL_FTP_TLS names a file: the server then requires explicit TLS (AUTH TLS) on the control and
# data connections, with a certificate for 127.0.0.1 signed by an authority made for this run
# alone, whose certificate (never a key) it writes to that file.
import datetime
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


certificado_ca = os.environ.get("KVL_FTP_TLS", "")
Base = FTPHandler
if certificado_ca:
    import ipaddress

    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID
    from OpenSSL import SSL, crypto
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    ahora = datetime.datetime.now(datetime.timezone.utc)

    def certificado(nombre, clave, emisor, clave_emisor, autoridad):
        c = (x509.CertificateBuilder()
             .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, nombre)]))
             .issuer_name(emisor)
             .public_key(clave.public_key())
             .serial_number(x509.random_serial_number())
             .not_valid_before(ahora - datetime.timedelta(minutes=5))
             .not_valid_after(ahora + datetime.timedelta(days=1))
             .add_extension(x509.BasicConstraints(ca=autoridad, path_length=None), critical=True))
        if autoridad:
            c = c.add_extension(x509.KeyUsage(digital_signature=False, content_commitment=False, key_encipherment=False,
                                              data_encipherment=False, key_agreement=False, key_cert_sign=True,
                                              crl_sign=True, encipher_only=False, decipher_only=False), critical=True)
        else:
            c = (c.add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
                                 critical=False)
                 .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.SERVER_AUTH]), critical=False))
        return c.sign(clave_emisor, hashes.SHA256())

    clave_ca = ec.generate_private_key(ec.SECP256R1())
    nombre_ca = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Autoridad de prueba KVL")])
    ca = certificado("Autoridad de prueba KVL", clave_ca, nombre_ca, clave_ca, True)
    clave_servidor = ec.generate_private_key(ec.SECP256R1())
    servidor_tls = certificado("127.0.0.1", clave_servidor, nombre_ca, clave_ca, False)
    # The keys stay in this process; only the authority's certificate reaches the disk.
    contexto = SSL.Context(SSL.TLS_SERVER_METHOD)
    contexto.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_COMPRESSION)
    contexto.use_certificate(crypto.X509.from_cryptography(servidor_tls))
    contexto.use_privatekey(crypto.PKey.from_cryptography_key(clave_servidor))
    contexto.add_extra_chain_cert(crypto.X509.from_cryptography(ca))
    with open(certificado_ca, "wb") as f:
        f.write(ca.public_bytes(serialization.Encoding.PEM))
    Base = TLS_FTPHandler

    class DatosTLS(TLS_DTPHandler):
        # The client's hello may come before its transfer command; pyftpdlib would take it for a
        # closed connection.
        def readable(self):
            return self._ssl_accepting or super().readable()


class Manejador(Base):
    authorizer = autorizador
    abstracted_fs = Carpeta
    if certificado_ca:
        ssl_context = contexto
        dtp_handler = DatosTLS
        tls_control_required = True
        tls_data_required = True


def anotada(orden, original):
    def atiende(self, line):
        anota(orden)
        return original(self, line)

    return atiende


for orden in ("PORT", "EPRT", "PASV", "EPSV", "AUTH", "PROT"):
    if hasattr(Manejador, "ftp_" + orden):
        setattr(Manejador, "ftp_" + orden, anotada(orden, getattr(Manejador, "ftp_" + orden)))


servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
