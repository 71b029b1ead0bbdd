/* Builds the capture file's template: an SQLite database created from a schema file.
 * Usage: kvl-plantilla-captura SCHEMA.sql TEMPLATE
 * The template is written beside its final name and moved into place only when complete, so a
 * failed build never leaves a half-made template for the programs to copy. */
#include <sqlite3.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char* lee_archivo(const char* ruta)
{
    FILE* f = fopen(ruta, "rb");
    if (!f) return NULL;
    size_t capacidad = 4096, largo = 0;
    char* texto = malloc(capacidad);
    size_t leidos;
    while (texto && (leidos = fread(texto + largo, 1, capacidad - largo - 1, f)) > 0) {
        largo += leidos;
        if (capacidad - largo - 1 == 0) {
            char* mayor = realloc(texto, capacidad * 2);
            if (!mayor) {
                free(texto);
                texto = NULL;
                break;
            }
            texto = mayor;
            capacidad *= 2;
        }
    }
    fclose(f);
    if (texto) texto[largo] = '\0';
    return texto;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "uso: %s ESQUEMA.sql PLANTILLA\n", argv[0]);
        return 2;
    }
    char* esquema = lee_archivo(argv[1]);
    if (!esquema) {
        fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 1;
    }
    size_t largo = strlen(argv[2]) + 8;
    char* temporal = malloc(largo);
    if (!temporal) return 1;
    snprintf(temporal, largo, "%s.nuevo", argv[2]);
    remove(temporal);

    sqlite3* db = NULL;
    char* error = NULL;
    int ok = sqlite3_open(temporal, &db) == SQLITE_OK && sqlite3_exec(db, esquema, NULL, NULL, &error) == SQLITE_OK;
    if (!ok) fprintf(stderr, "%s: %s\n", argv[1], error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    if (sqlite3_close(db) != SQLITE_OK) ok = 0;
    if (ok && rename(temporal, argv[2]) != 0) {
        perror(argv[2]);
        ok = 0;
    }
    if (!ok) remove(temporal);
    free(temporal);
    free(esquema);
    return ok ? 0 : 1;
}
