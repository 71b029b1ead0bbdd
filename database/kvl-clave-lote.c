/*
 * kvl-clave-lote: the Ed25519 key pairs that sign KVL_SYNC's batches, so that kvl-db makes them
 * with the library KVL_SYNC checks them with and no other program.
 *
 * Usage: kvl-clave-lote nueva      prints a new private key and its public key, in hex, on one line
 *        kvl-clave-lote publica    reads a private key (hex, one line) from standard input and
 *                                  prints its public key in hex
 * A private key is never taken from the command line, where other users could see it.
 */
#include <stdio.h>
#include <string.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#define LARGO 32

static void hex(const unsigned char *b, size_t n)
{
    for (size_t k = 0; k < n; ++k) printf("%02x", b[k]);
}

static int publica(const unsigned char *privada, unsigned char *pub)
{
    size_t n = LARGO;
    EVP_PKEY *llave = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, NULL, privada, LARGO);
    int bien = llave && EVP_PKEY_get_raw_public_key(llave, pub, &n) == 1 && n == LARGO;
    EVP_PKEY_free(llave);
    return bien;
}

int main(int argc, char **argv)
{
    unsigned char privada[LARGO], pub[LARGO];
    int estado = 1;

    if (argc == 2 && strcmp(argv[1], "nueva") == 0) {
        if (RAND_priv_bytes(privada, LARGO) == 1 && publica(privada, pub)) {
            hex(privada, LARGO);
            putchar(' ');
            hex(pub, LARGO);
            putchar('\n');
            estado = 0;
        }
    } else if (argc == 2 && strcmp(argv[1], "publica") == 0) {
        char linea[2 * LARGO + 3];
        size_t k = 0;
        if (fgets(linea, sizeof linea, stdin)) {
            linea[strcspn(linea, "\r\n")] = '\0';
            if (strlen(linea) == 2 * LARGO && strspn(linea, "0123456789abcdefABCDEF") == 2 * LARGO) {
                for (k = 0; k < LARGO && sscanf(linea + 2 * k, "%2hhx", &privada[k]) == 1; ++k) {}
            }
            OPENSSL_cleanse(linea, sizeof linea);
        }
        if (k == LARGO && publica(privada, pub)) {
            hex(pub, LARGO);
            putchar('\n');
            estado = 0;
        }
    } else {
        fprintf(stderr, "uso: kvl-clave-lote nueva | kvl-clave-lote publica < privada\n");
        return 2;
    }
    OPENSSL_cleanse(privada, sizeof privada);
    if (estado != 0) fprintf(stderr, "kvl-clave-lote: no se pudo %s la clave\n", argv[1][0] == 'n' ? "crear" : "leer");
    return estado;
}
