#pragma once
// The demonstration as kvl-db makes it, once per test process for every suite that looks at it:
// the central database and its two stores with the demo data, the month of activity up to today
// through the procedures the programs call, and the daily exchange by KVL_SYNC's four modes through
// a shared folder (each store's end of day, the centre's consolidation, the centre's start of day
// and each store's load). Making it takes minutes; it goes when the process's tests end.
#include "sync/Ajustes.h"
#include "sync/Ejecucion.h"
#include "sync/tests/ClavesPrueba.h"
#include "sync/tests/CorridaSync.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DemostracionPrueba {
public:
    // A store of the demo: its database, the folder of its own set-up, its till and computer, its
    // branch and till series, its cashier and its exchange login (KVL_SYNC's).
    struct Tienda {
        const char* carpeta;
        const char* punto;
        const char* maquina;
        const char* sucursal;
        const char* serie;
        std::unique_ptr<BaseDatosPrueba> bd;
        QString cajero;
        std::unique_ptr<QTemporaryDir> trabajo;
        QString intercambio;
    };

    // The demonstration, made at the first call.
    static DemostracionPrueba& Hecha()
    {
        if (!hecha_) {
            hecha_.reset(new DemostracionPrueba);
            hecha_->Haz();
        }
        return *hecha_;
    }
    static void Deshace() { hecha_.reset(); }

    std::unique_ptr<BaseDatosPrueba> central;
    // The centre's administrator, who may operate and authorise.
    QString usuario;
    // The centre's exchange login (KVL_SYNC's).
    QString intercambio;
    Tienda tiendas[2];

private:
    DemostracionPrueba() = default;
    void Haz()
    {
        central = std::make_unique<BaseDatosPrueba>();
        central->Carga_Demostracion();
        usuario = central->Crea_Login(QStringLiteral("adm"), true);
        central->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, "
                                        "PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'Administrador', 'Prueba', 1, 1, 1, 1, 1)")
                             .arg(usuario));
        central->Aplica_Carpeta(QStringLiteral("demo/mes/central"), {{QStringLiteral("kvl_usuario"), usuario}});
        tiendas[0] = Tienda{"kvl_tienda", "CAJA1", "PRUEBA", "01", "B", nullptr, {}, nullptr, {}};
        tiendas[1] = Tienda{"kvl_tienda_norte", "CAJA2", "TIENDA-NORTE", "02", "A", nullptr, {}, nullptr, {}};
        for (Tienda& t : tiendas) {
            t.bd = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
            t.bd->Carga_Demostracion();
            t.cajero = t.bd->Crea_Login(QStringLiteral("caja"), false);
            t.bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                         "PERMITE_CUA) VALUES ('%1', 'Cajero', 'de la tienda', 1, 1, 1)")
                              .arg(t.cajero));
            t.bd->Aplica_Carpeta(QStringLiteral("demo/mes/") + QLatin1String(t.carpeta));
            t.bd->Aplica_Carpeta(QStringLiteral("demo/mes/tienda"), {{QStringLiteral("kvl_cajero"), t.cajero}});
            t.trabajo = std::make_unique<QTemporaryDir>();
            t.intercambio = t.bd->Crea_Login_Intercambio();
        }
        intercambio = central->Crea_Login_Intercambio();
        carpetas_ = std::make_unique<QTemporaryDir>();
        // Each side is a computer of its own with its own batch keys, as kvl-db demo makes them.
        datos_ = std::make_unique<QTemporaryDir>();
        for (Tienda& t : tiendas) {
            ClaveLote clave;
            {
                // The centre's one pair, made with the first store's.
                const EquipoPrueba equipo(Datos(QString()));
                clave = Clave_Nueva(QStringLiteral("01"), QLatin1String(t.sucursal));
                Pon_Clave_Lote(LadoLote::Central, clave);
            }
            const EquipoPrueba equipo(Datos(QLatin1String(t.carpeta)));
            Pon_Clave_Lote(LadoLote::Tienda, clave);
        }
        Restaura_Tabla_Ejecucion();
        for (Tienda& t : tiendas) Corre(3, *t.bd, t.intercambio, t.trabajo->path(), Compartida(), QLatin1String(t.maquina), Datos(QLatin1String(t.carpeta)));
        Corre(4, *central, intercambio, Compartida(), QString(), QString(), Datos(QString()));
        Corre(1, *central, intercambio, Compartida(), QString(), QString(), Datos(QString()));
        for (Tienda& t : tiendas)
            Corre(2, *t.bd, t.intercambio, t.trabajo->path(), Compartida(), QLatin1String(t.maquina), Datos(QLatin1String(t.carpeta)));
    }

    // The data folder of a side's computer: the centre's (empty) or a store's.
    QString Datos(const QString& tienda) const { return datos_->filePath(tienda.isEmpty() ? QStringLiteral("central") : tienda); }

    QString Compartida() const { return carpetas_->path(); }
    static void Corre(int modo, BaseDatosPrueba& bd, const QString& login, const QString& trabajo, const QString& compartida,
                      const QString& maquina, const QString& datos)
    {
        const EquipoPrueba equipo(datos);
        Corre_Sync(Corrida_Sync(modo, bd.Nombre(), login, bd.Clave(), trabajo, compartida, maquina,
                                QDir(trabajo).filePath(QStringLiteral("KVL_SYNC.Bit"))));
    }

    std::unique_ptr<QTemporaryDir> carpetas_;
    std::unique_ptr<QTemporaryDir> datos_;
    static inline std::unique_ptr<DemostracionPrueba> hecha_;
};

// Drops the demonstration's databases when the process's tests end, whichever suite made it.
class EntornoDemostracion : public ::testing::Environment {
public:
    void TearDown() override { DemostracionPrueba::Deshace(); }
};
inline ::testing::Environment* const Entorno_Demostracion = ::testing::AddGlobalTestEnvironment(new EntornoDemostracion);
