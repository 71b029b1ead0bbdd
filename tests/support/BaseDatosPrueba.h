#pragma once
// A test's own database, copied from the template that the cluster fixture built, with a login and
// a libpq service entry so the frame connects to it exactly as a program does.
#include <QMap>
#include <QString>

#include <memory>

struct pg_conn;

class BaseDatosPrueba {
public:
    // tipo: "central" or "tienda".
    explicit BaseDatosPrueba(const QString& tipo = QStringLiteral("central"));
    ~BaseDatosPrueba();
    BaseDatosPrueba(const BaseDatosPrueba&) = delete;
    BaseDatosPrueba& operator=(const BaseDatosPrueba&) = delete;

    QString Nombre() const { return nombre_; }
    // The service name of this database in the process's service file.
    QString Servicio() const { return servicio_; }
    // A login created with the database: a central user (kvl_usuario) of a central database, a
    // store user of this store (kvl_usuario_tienda and the store's group) of a store database.
    QString Usuario() const { return usuario_; }
    QString Clave() const { return QStringLiteral("Clave de prueba 1"); }
    // Another login with the same password, a user as Usuario() is; administrador makes it a
    // central administrator instead (kvl_usuario and kvl_administrador), who reaches every database.
    QString Crea_Login(const QString& sufijo, bool administrador);
    // Makes an existing login of the system a user of this store too, through the store's own
    // login function; only on a store database.
    void Agrega_Usuario_Tienda(const QString& login);
    // A login of the daily exchange (KVL_SYNC's), as kvl-db login --intercambio makes one: a central
    // user, or a user of this store without a row of PV_USUARIO, with the exchange's role
    // (kvl_intercambio) given by kvl-db's login function; same password.
    QString Crea_Login_Intercambio(const QString& sufijo = QStringLiteral("intercambio"));
    // Gives an existing login the exchange's role, through the same function.
    void Concede_Intercambio(const QString& login);

    // Points DSN_BD at this database and logs the frame in as Usuario().
    bool Conecta();

    // Superuser access for preparing and checking data; a failure fails the test.
    void Ejecuta(const QString& sql);
    QString Valor(const QString& sql);
    // One fingerprint of every row of every table: equal before and after means nothing was written.
    QString Huella();
    // Applies the demonstration data of this kind of database, file by file, as the installer does.
    void Carga_Demostracion();
    // Applies the SQL files of a folder of database/ in name order, as the installer does, with the
    // values of the psql variables they name (:'name' as a literal, :"name" as an identifier); the
    // workstation (kvl_equipo) is PRUEBA.
    void Aplica_Carpeta(const QString& carpeta, const QMap<QString, QString>& variables = {});
    // Ends the sessions of this database's logins, as a broken network would.
    void Corta_Sesiones();

private:
    pg_conn* Admin();
    bool Es_Tienda() const;
    void Crea_Rol(const QString& login, bool administrador);
    QString nombre_;
    QString tipo_;
    QString servicio_;
    QString usuario_;
    // Usuario() is made a user of every company until the test names its companies itself.
    bool empresas_usuario_ = true;
    pg_conn* admin_ = nullptr;
};

// The cluster of the test run: socket folder read from the fixture's folder (KVL_PGDIR).
QString Socket_Cluster_Pruebas();
