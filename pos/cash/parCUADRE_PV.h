#pragma once
// The cash closing of the point of sale selected in the main window, as a three-step wizard: the
// count of every currency drawer, the bank deposit suggested from it, and the confirmation with
// the invoices the closing takes. The database stores the closing; the wizard then prints the
// deposit tickets and the closing report. In reprint mode it shows a past closing and prints its
// papers again, writing nothing.
#include "frame/ui/ModoForma.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;

class parCUADRE_PV final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit parCUADRE_PV(QWidget* parent = nullptr);
    ~parCUADRE_PV() override;

    std::array<QGroupBox*, 3> PASOS{};
    QLabel* PASO1 = nullptr;
    QLabel* PASO2 = nullptr;
    QLabel* PASO3 = nullptr;
    Grid* FISICO = nullptr;
    Grid* DEPOSITO = nullptr;
    Grid* FACTURAS = nullptr;
    QToolBar* Botones = nullptr;
    QPushButton* cmdANTERIOR = nullptr;
    QPushButton* cmdSIGUIENTE = nullptr;
    QPushButton* cmdCANCELAR = nullptr;
    QLabel* lblCORRELATIVO = nullptr;
    QComboBox* CORRELATIVO = nullptr;
    std::array<QLabel*, 2> Icono_Modalidad{};

    // "C" closes the cash, "I" reprints a past closing; popped from the value stack at opening.
    QString Modo() const;
    // The step shown, 1 to 3.
    int Paso() const;
    // Rows of the count grid: the other payment types lie between the total of others and the
    // special expenses.
    int Tipos_Pago() const;
    int Fila_Gastos() const { return 6 + Tipos_Pago(); }
    int Fila_Observacion() const { return 7 + Tipos_Pago(); }

    void Define_Grid();
    void Datos_Facturas();
    // True when the closing is stored and committed; a refusal has been shown.
    bool Cuadre_Caja();
    void LeeSettings();
    void Boleta_Deposito(int columna, bool& primera, const QString& correlativo);
    void Imprime_Cuadre(const QString& correlativo);
    void Solo_Imprime();

    void cmdANTERIOR_Click();
    void cmdSIGUIENTE_Click();
    void cmdCANCELAR_Click();
    void Botones_ButtonClick(const QString& clave);
    void CORRELATIVO_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int& tecla, int shift);
    void Muestra_Paso(int paso);
    void Ajusta_Tamano();
    // The grids narrowed, down to their first currency, until the window fits its work area's width.
    void Ajusta_Ancho();
    // The width each currency's column needs for what it shows and lists (a drop-down's arrow
    // beside), never below its own; and the columns given those widths and the grid's spare width.
    std::vector<int> Anchos_Monedas(const Grid* grid) const;
    void Reparte_Ancho(Grid* grid);
    void Construye_Pasos();
    void Conecta_Grids();
    // Grid notifications.
    void FISICO_Change(int col, int fila);
    void DEPOSITO_Banco(int col, int fila);
    void DEPOSITO_Fin_Edicion(int col, int fila);
    // The computed cells: the total of other payment types and the deposit's total.
    void Calcula_Otros(int col);
    void Calcula_Total_Deposito(int col);
    void Llena_Cuentas(int col);
    QString Moneda_Columna(int col) const;
    QString Seccion_Moneda(int col) const;
    // Checks of the count and the deposit before the closing; false after the message.
    bool Valida_Cuadre();
    QString Conteo_JSON() const;
    void Carga_Cuadre(const QString& correlativo);

    struct Privado;
    std::unique_ptr<Privado> d;
};
