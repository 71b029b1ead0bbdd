#pragma once
// The program's one database connection: the SQL batch buffer, statements and queries, the shared
// result set, transactions, and the translation of database errors into the system's messages.
// Every operation reports its own failure to the user; callers only test the result.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <memory>

struct pg_result;
struct Campos_Error;

// The rows of the last query: read with Formatea_Campo, moved with MoveNext until Fin.
class ResultadoBD {
public:
    bool Fin() const;
    void MoveNext();
    int Total_Filas() const;
    int Total_Campos() const;
    // Fields are numbered from 1, as the forms count them.
    bool Es_Nulo(int campo) const;
    QString Texto(int campo) const;       // the value's text as the server sent it
    QByteArray Bytes(int campo) const;    // a bytea field's bytes
    QString Nombre_Campo(int campo) const;
    unsigned Tipo(int campo) const;       // type oid
    int Modificador(int campo) const;     // type modifier (precision and scale of numeric)
    // The current row's field as the server sent it, without a copy; nullptr for a null.
    const char* Crudo(int campo) const;
    int Largo(int campo) const;
    int Fila() const { return fila_; }
    // Places the result on a row (from 0) without moving through the rows before it.
    void Ve_Fila(int fila) { fila_ = fila; }

    void Asigna(std::shared_ptr<pg_result> resultado);
    void Limpia();

private:
    bool Valido(int campo) const;
    std::shared_ptr<pg_result> res_;
    int fila_ = 0;
};

// The connection's shared result set.
ResultadoBD& Resultado_BD();
extern QString Usuario_BD;
extern QString Clave_BD;
extern QString DSN_BD;
extern QString Nombre_BD;
// The connection's batch: statements waiting to be sent in front of the next execution or query.
// Lines are separated by a carriage return; statements end with ";". A new login keeps it.
QString& Lote_SQL();

bool Conecta_BD(const QString& usuario, const QString& clave);
bool Conectado();
void Desconecta_BD();

void Agrega_SQL(const QString& texto);
bool Ejecuta_SQL(const QString& texto);
bool Abre_Consulta(const QString& texto);
bool Existen_Registros(const QString& texto);
QString Obtiene_Valor(const QString& texto, bool reporta_errores = true);
QString Formatea_Campo(int campo, bool nulo_fecha_hoy = false);
// The same display text of a field of any result at its current row.
QString Formatea_Campo(const ResultadoBD& resultado, int campo, bool nulo_fecha_hoy);
// The decimals a numeric field's display text is rounded to; -1 when it is shown as sent.
int Decimales_Mostrados(const ResultadoBD& resultado, int campo);
// Type oids the lists tell their columns apart by.
bool Es_Tipo_Numerico(unsigned tipo);

// Runs one statement with bound values ($1, $2, ...): a QByteArray is sent as binary (bytea), a
// null QVariant as NULL, anything else as its text. Pending lines of Lote_SQL are sent first, in
// their own batch. False after the failure has been shown.
bool Ejecuta_Parametros(const QString& sql, const QList<QVariant>& valores);
// A query with bound values into Resultado_BD, placed on its first row; True when it returned rows.
bool Abre_Consulta_Parametros(const QString& sql, const QList<QVariant>& valores);

// Runs a query and keeps the display text of every field of every row (for forms that must run
// other queries while they place the rows); empty when it returned nothing or failed.
QList<QStringList> Lee_Filas(const QString& texto);

// One row of a query about the database itself (its catalogues), asked on the program's own
// behalf: it leaves Resultado_BD, Lote_SQL and an open transaction as they were, and a failure is
// never shown. The row's texts (a null as an empty text); empty when it failed.
QStringList Lee_Fila_Catalogo(const QString& sql);

// Whether the database takes a query as written (its tables, columns and functions exist), asked
// as Lee_Fila_Catalogo asks: the query is only planned, never run, and nothing is shown. False
// with the refusal's fields in rechazo when it does not; true when the connection cannot ask now.
bool Admite_Consulta(const QString& sql, Campos_Error& rechazo);

// Calls the table's abc_ procedure with the mode of the form that saves (1 add, 2 delete, 3 modify,
// 4 query) and the caller's named parameters ("p_codigo => 'X', p_nombre => 'Y'").
bool Ejecuta_ABC(int modo, const QString& tabla, const QString& parametros);

// Opens a transaction, or a savepoint inside the one already open. False after the failure has
// been shown: nothing may be written as part of it then.
bool Inicia_Transaccion();
// Ends the innermost level: a transaction commits, a savepoint keeps its writes in the outer one.
// False when the level had failed (or its connection was lost) and was undone instead.
bool Confirma_Transaccion();
// Undoes every write of the innermost level; silent when no transaction is open. Statements still
// waiting in Lote_SQL are dropped with it.
void Deshace_Transaccion();

// Whether a transaction is open on the connection (also one that failed and awaits its undo).
bool En_Transaccion();

// A save of more than one statement: it opens a level (a transaction, or a savepoint inside the
// caller's) and undoes it when it goes out of scope unless it was confirmed. A connection lost
// inside it fails every later statement until it ends; the login runs again at the next statement
// after it.
class Transaccion {
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Whether the level opened; when it did not, the failure has been shown and nothing may be sent.
    bool Abierta() const { return abierta_; }
    bool Confirma();
    void Deshace();

private:
    bool abierta_ = false;
};

bool Es_Administrador();

// The SCRAM-SHA-256 verifier of a login's password, computed here so that the password itself never
// travels to the server nor lands in a statement. Empty after the failure has been shown.
QString Cifra_Clave(const QString& usuario, const QString& clave);

// Shows the collected errors, warnings and notices; error_real tells the caller whether any of
// them was a real error. A lost connection runs the login again.
void Reporta_Errores(bool& error_real);
// The detail of the last error shown (where a procedure says which of the rows it was given it
// refused), empty when it had none or the last statement run failed without one.
QString Detalle_Ultimo_Error();
// The row (1-based, among those it was sent) a procedure that saves rows together refused, as its
// detail names it ("línea N"); 0 when the last error named none.
int Linea_Ultimo_Error();
