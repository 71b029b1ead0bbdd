#pragma once
// The report engine's own (only its files include this): a report template as read from its file,
// the bands with their lines and elements, the formulas, groups and pictures, and the SQL of its
// data source.
#include "frame/reports/MotorReporte.h"

#include <QPageLayout>
#include <QPageSize>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QRegularExpression;

namespace motor_reporte {

bool Es_Identificador(const QString& texto);
// Date(y,m,d) or DateTime(y,m,d[,h,m,s]) as a value; false, with the reason, for anything else.
bool Lee_Fecha_Funcion(const QString& texto, ValorReporte& valor, QString& error);
QString Texto_Logico(bool v);
// The marks of a template's SQL: {@FORMULA}, {?n} and, in image queries, {COLUMN}.
const QRegularExpression& Re_Marca();

enum class Clase_Banda { Encabezado_Reporte, Encabezado_Pagina, Encabezado_Grupo, Detalle, Pie_Grupo, Pie_Pagina, Pie_Reporte };

// Hides what it belongs to when the formula is true (or, negated, when it is false).
struct Condicion {
    QString formula;
    bool negada = false;
};

struct Elemento {
    enum class Tipo { Texto, Campo, Formula, Suma, Porcentaje, Cuenta, Pagina, Paginas, Fecha_Impresion, Imagen, Raya };
    Tipo tipo = Tipo::Texto;
    int col = 0;
    int ancho = 1;
    int alto = 1;
    QString valor;  // the literal text, or the name of the column, formula or image
    QString divisor;  // a percentage's column of the whole
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool negrita = false;
    QString formato;
    std::optional<Condicion> oculto;
};

struct Linea {
    std::vector<Elemento> elementos;
    std::optional<Condicion> oculta;
};

struct Banda {
    Clase_Banda clase = Clase_Banda::Detalle;
    QString grupo;
    std::vector<Linea> lineas;
    std::optional<Condicion> oculta;
};

struct Grupo {
    QString nombre;
    QStringList claves;
    bool nueva_pagina = false;
};

struct Imagen_Plantilla {
    QString nombre;
    QString sql;
};

struct Orden {
    QString columna;
    bool descendente = false;
};

struct Formula_Plantilla {
    QString nombre;
    ValorReporte omision;
};

struct Pieza;

class PlantillaReporte {
public:
    QString archivo;
    QString descripcion;
    QPageSize::PageSizeId hoja = QPageSize::Letter;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    double margen[4] = {12, 12, 12, 12};  // mm: left, top, right, bottom
    QString letra = QStringLiteral("DejaVu Sans Mono");
    double tamano = 9;
    int columnas = 100;
    double interlineado = 0;  // points; 0 until read, then set from the letter size
    QStringList tablas;
    std::map<QString, QString> seleccion;  // "TABLE.COLUMN" in capitals -> column of the rows
    QString procedimiento;
    QString consulta;
    std::vector<Orden> orden;
    std::vector<Formula_Plantilla> formulas;
    std::vector<Imagen_Plantilla> imagenes;
    std::vector<Grupo> grupos;
    std::vector<Banda> bandas;

    const Formula_Plantilla* Formula(const QString& nombre) const
    {
        for (const auto& f : formulas)
            if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &f;
        return nullptr;
    }
    int Grupo_Indice(const QString& nombre) const
    {
        for (size_t i = 0; i < grupos.size(); ++i)
            if (grupos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
    const Imagen_Plantilla* Imagen(const QString& nombre) const
    {
        for (const auto& i : imagenes)
            if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }
    const Banda* Busca_Banda(Clase_Banda clase, const QString& grupo = {}) const
    {
        for (const auto& b : bandas)
            if (b.clase == clase && b.grupo.compare(grupo, Qt::CaseInsensitive) == 0) return &b;
        return nullptr;
    }

    static std::unique_ptr<PlantillaReporte> Lee(const QString& archivo, QString& error);

private:
    bool Lee_Lineas(const QStringList& lineas, QString& error);
    bool Lee_Elemento(const std::vector<Pieza>& p, Elemento& e, QString& error) const;
    bool Revisa(QString& error) const;
};

}  // namespace motor_reporte
