/*
 * kvl-clave: turns a password into a SCRAM-SHA-256 verifier so that kvl-db
 * never sends the clear password to the server.
 *
 * Usage: kvl-clave ROLE < password
 * Reads one line from standard input (the trailing newline is dropped, every
 * other byte is kept), connects with libpq using only the environment
 * (PGHOST, PGUSER, ...) and prints the verifier on standard output.
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <libpq-fe.h>

/* Longer passwords are refused rather than silently cut. */
#define MAX_CLAVE 4096

static char clave[MAX_CLAVE + 1];

static void borrar(void)
{
    explicit_bzero(clave, sizeof clave);
}

int main(int argc, char **argv)
{
    size_t largo = 0;
    int fin_linea = 0;
    int estado = 1;
    PGconn *conn = NULL;
    char *verificador = NULL;

    if (argc != 2 || argv[1][0] == '\0') {
        fprintf(stderr, "uso: kvl-clave ROL < contraseña\n");
        return 2;
    }

    /* Keep the password out of swap when the system allows it. */
    (void) mlock(clave, sizeof clave);

    /*
     * read(2) instead of stdio so no copy of the password stays in a FILE
     * buffer; whatever is read past the newline lands in our buffer too and is
     * wiped with it.
     */
    while (largo < sizeof clave && !fin_linea) {
        ssize_t n = read(STDIN_FILENO, clave + largo, sizeof clave - largo);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("kvl-clave: leyendo la contraseña");
            goto salir;
        }
        if (n == 0)
            break;
        char *nl = memchr(clave + largo, '\n', (size_t) n);
        if (nl != NULL) {
            largo = (size_t) (nl - clave);
            fin_linea = 1;
        } else {
            largo += (size_t) n;
        }
    }
    if (largo > MAX_CLAVE) {
        fprintf(stderr, "kvl-clave: contraseña demasiado larga (máximo %d bytes)\n",
                MAX_CLAVE);
        goto salir;
    }
    clave[largo] = '\0';
    if (largo == 0) {
        fprintf(stderr, "kvl-clave: contraseña vacía\n");
        goto salir;
    }
    /* A NUL byte would silently shorten the password libpq hashes. */
    if (memchr(clave, '\0', largo) != NULL) {
        fprintf(stderr, "kvl-clave: la contraseña contiene un byte nulo\n");
        goto salir;
    }

    conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        fprintf(stderr, "kvl-clave: no se pudo conectar: %s", PQerrorMessage(conn));
        goto salir;
    }

    verificador = PQencryptPasswordConn(conn, clave, argv[1], "scram-sha-256");
    borrar();
    if (verificador == NULL) {
        fprintf(stderr, "kvl-clave: no se pudo cifrar: %s", PQerrorMessage(conn));
        goto salir;
    }
    if (printf("%s\n", verificador) < 0 || fflush(stdout) != 0) {
        perror("kvl-clave: escribiendo");
        goto salir;
    }
    estado = 0;

salir:
    borrar();
    if (verificador != NULL)
        PQfreemem(verificador);
    if (conn != NULL)
        PQfinish(conn);
    return estado;
}
