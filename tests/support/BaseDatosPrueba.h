#pragma once
// A test's own database, copied from the template that the cluster fixture built, with a login and
// a libpq service entry so the frame connects to it exactly as a program does.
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
    // A login member of kvl_usuario, created with the database.
    QString Usuario() const { return usuario_; }
    QString Clave() const { return QStringLiteral("Clave de prueba 1"); }
    // Another login with the same password; administrador adds kvl_administrador.
    QString Crea_Login(const QString& sufijo, bool administrador);

    // Points DSN_BD at this database and logs the frame in as Usuario().
    bool Conecta();

    // Superuser access for preparing and checking data; a failure fails the test.
    void Ejecuta(const QString& sql);
    QString Valor(const QString& sql);
    // One fingerprint of every row of every table: equal before and after means nothing was written.
    QString Huella();
    // Applies the demonstration data of this kind of database, file by file, as the installer does.
    void Carga_Demostracion();
    // Ends the sessions of this database's logins, as a broken network would.
    void Corta_Sesiones();

private:
    pg_conn* Admin();
    QString nombre_;
    QString tipo_;
    QString servicio_;
    QString usuario_;
    pg_conn* admin_ = nullptr;
};

// The cluster of the test run: socket folder read from the fixture's folder (KVL_PGDIR).
QString Socket_Cluster_Pruebas();
